/*
 * Keeps per-user string settings through QSettings. Each call opens a QSettings object of its own,
 * so nothing is held between calls, and reading and writing pass names through the same mapping,
 * so that a written value is found again.
 */
#include "qt/qt_settings_store.h"

#include <QSettings>

namespace vmu {
namespace {

const QString kOrganisation = QStringLiteral("VMU");

// QSettings reads "/" and "\" in a name as group separators; one name stays one level.
QString settingName(const std::string& name)
{
    QString text = QString::fromStdString(name);
    text.replace(QLatin1Char('/'), QLatin1Char('_'));
    text.replace(QLatin1Char('\\'), QLatin1Char('_'));
    return text;
}

}  // namespace

std::string QtSettingsStore::read(const std::string& application, const std::string& section,
                                  const std::string& key, const std::string& defaultValue)
{
    QSettings settings(QSettings::UserScope, kOrganisation, settingName(application));
    settings.beginGroup(settingName(section));
    const QVariant value = settings.value(settingName(key));
    // Only a missing key gives the default; a stored empty string comes back as it is.
    if (!value.isValid()) {
        return defaultValue;
    }
    return value.toString().toStdString();
}

bool QtSettingsStore::write(const std::string& application, const std::string& section,
                            const std::string& key, const std::string& value)
{
    QSettings settings(QSettings::UserScope, kOrganisation, settingName(application));
    settings.beginGroup(settingName(section));
    settings.setValue(settingName(key), QString::fromStdString(value));
    settings.endGroup();
    // setValue() may only cache the change: without sync() first, status() could miss a failed
    // write.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

}  // namespace vmu
