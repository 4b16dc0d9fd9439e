#pragma once

class QSettings;
class QWidget;

namespace vmu {

/// Puts the window where the user last left it, as kept in settings: its position, its size
/// and whether it was maximised. A place that no screen shows enough of to grab the window is
/// ignored, as is a missing one: the window keeps the place it has.
void RestoreWindowPlace(QWidget& window, QSettings& settings);

/// Keeps the window's place in settings for the next start. A maximised window keeps the
/// place it had before, to come back to.
void RememberWindowPlace(const QWidget& window, QSettings& settings);

}  // namespace vmu
