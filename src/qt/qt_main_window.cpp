#include "qt/qt_main_window.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <utility>

#include "events/refresh_contour.h"
#include "listing/contour_watch_list.h"
#include "qt/check_list_view.h"
#include "qt/contour_watcher.h"
#include "qt/dropped_files.h"
#include "qt/key_codes.h"
#include "qt/line_blocks.h"
#include "qt/list_filling.h"
#include "qt/pixel_mapping.h"
#include "qt/splitter_grip.h"
#include "qt/whole_name_tooltip.h"
#include "window/captions.h"
#include "window/frm_main.h"
#include "window/keys.h"
#include "window/tab_order.h"
#include "window/window_modes.h"

namespace vmu {
namespace {

QString toQt(const std::string& text)
{
    return QString::fromStdString(text);
}

QColor systemColour(ColourRole role)
{
    const QPalette palette = QApplication::palette();
    switch (role) {
    case ColourRole::Window: return palette.color(QPalette::Base);
    case ColourRole::WindowText: return palette.color(QPalette::Text);
    case ColourRole::ToolTip: return palette.color(QPalette::ToolTipBase);
    case ColourRole::ToolTipText: return palette.color(QPalette::ToolTipText);
    case ColourRole::ButtonFace: return palette.color(QPalette::Button);
    case ColourRole::ButtonText: return palette.color(QPalette::ButtonText);
    }
    return palette.color(QPalette::Base);
}

}  // namespace

template <class Handler>
void QtMainWindow::forward(Handler&& handler)
{
    if (m_syncing || m_depth > 0 || m_core.CloseRequested) {
        return;
    }
    noteTopRows();
    ++m_depth;
    std::forward<Handler>(handler)();
    --m_depth;
    finishEvent();
}

namespace {

// What a key typed into a list adds to a type-ahead run: a printable character other than a
// blank, typed without Ctrl, Alt or Meta; empty for anything else.
QString TypedText(const QKeyEvent* event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return {};
    }
    const QString text = event->text();
    if (text.isEmpty()) {
        return {};
    }
    for (const QChar c : text) {
        if (!c.isPrint() || c.isSpace()) {
            return {};
        }
    }
    return text;
}

}  // namespace

QtMainWindow::QtMainWindow(frmMain& core, QWidget* parent) : QWidget(parent), m_core(core)
{
    createControls();
    connectSignals();
    qApp->installEventFilter(this);
    sync();
}

QtMainWindow::~QtMainWindow()
{
    qApp->removeEventFilter(this);
}

void QtMainWindow::createControls()
{
    // Creation order is stacking order: the text pane and the check list lie over the lists;
    // the grip over both, since it overlaps the edge of the list or view right of it, so that
    // the pointer and the drag work wherever it is; the refusal line over the info pane and
    // the help text; the bar that follows a drag over everything.
    for (std::size_t i = 0; i < 2; ++i) {
        auto* view = new QListWidget(this);
        view->setObjectName(QStringLiteral("List1_%1").arg(i));
        view->setSortingEnabled(false);
        view->setUniformItemSizes(true);
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        // A list draws its selection from the inactive group while it does not have the
        // focus: grey there, so that only the list the keys go to shows the highlight.
        QPalette palette = view->palette();
        palette.setColor(QPalette::Inactive, QPalette::Highlight,
                         palette.color(QPalette::Active, QPalette::Midlight));
        palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                         palette.color(QPalette::Active, QPalette::Text));
        view->setPalette(palette);
        view->setItemDelegate(new WholeNameToolTip(view));
        // Zip archives dropped on a list are installed into its state (handleDrop).
        view->setAcceptDrops(true);
        m_lists[i] = view;
    }
    for (std::size_t i = 0; i < 2; ++i) {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("Label1_%1").arg(i));
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setLineWidth(1);
        label->setAlignment(Qt::AlignCenter);
        m_titles[i] = label;
    }
    m_combo = new QComboBox(this);
    m_combo->setObjectName(QStringLiteral("Combo1"));
    m_combo->setEditable(false);
    m_combo->setMaxVisibleItems(30);

    m_text1 = new QPlainTextEdit(this);
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    m_command1 = new QPushButton(this);
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command2 = new QPushButton(this);
    m_command2->setObjectName(QStringLiteral("Command2"));
    for (QPushButton* button : {m_command1, m_command2}) {
        // Enter and Esc are the window's, through its key handling, not the buttons'.
        button->setAutoDefault(false);
        button->setDefault(false);
        button->setFocusPolicy(Qt::StrongFocus);
    }

    m_text2 = new QPlainTextEdit(this);
    m_text2->setObjectName(QStringLiteral("Text2"));
    m_text2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (QPlainTextEdit* edit : {m_text1, m_text2}) {
        edit->setReadOnly(true);
        edit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        edit->setTabChangesFocus(true);
        edit->setFocusPolicy(Qt::StrongFocus);
        edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    }

    m_checkList = new CheckListView(this);
    m_checkList->setObjectName(QStringLiteral("lstCheck"));
    m_checkList->setSelectionMode(QAbstractItemView::SingleSelection);

    m_grip = new SplitterGrip(this);
    m_grip->setObjectName(QStringLiteral("Splitter"));

    m_refusal = new QLabel(this);
    m_refusal->setObjectName(QStringLiteral("Refusal"));
    m_refusal->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_refusal->setLineWidth(1);
    m_refusal->setAlignment(Qt::AlignCenter);
    m_refusal->setWordWrap(true);
    m_refusal->setAutoFillBackground(true);
    QPalette refusalPalette = m_refusal->palette();
    refusalPalette.setColor(QPalette::Window, systemColour(ColourRole::ToolTip));
    refusalPalette.setColor(QPalette::WindowText, systemColour(ColourRole::ToolTipText));
    m_refusal->setPalette(refusalPalette);
    // Bold, so that over the help text, which has the same colours, it still stands out.
    QFont refusalFont = m_refusal->font();
    refusalFont.setBold(true);
    m_refusal->setFont(refusalFont);
    m_refusal->setFocusPolicy(Qt::NoFocus);
    m_refusal->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_refusal->hide();
    m_refusalTimer = new QTimer(this);
    m_refusalTimer->setSingleShot(true);
    connect(m_refusalTimer, &QTimer::timeout, m_refusal, &QWidget::hide);

    m_bar = new QWidget(this);
    m_bar->setObjectName(QStringLiteral("picSplitter"));
    m_bar->setAutoFillBackground(true);
    QPalette barPalette = m_bar->palette();
    barPalette.setColor(QPalette::Window, QColor(128, 128, 128));
    m_bar->setPalette(barPalette);
    m_bar->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_bar->setFocusPolicy(Qt::NoFocus);

    for (QLabel* label : m_titles) {
        label->setFocusPolicy(Qt::NoFocus);
    }
    for (std::size_t i = 1; i < kTabOrder.size(); ++i) {
        QWidget::setTabOrder(widgetFor(kTabOrder[i - 1]), widgetFor(kTabOrder[i]));
    }
}

void QtMainWindow::connectSignals()
{
    for (int i = 0; i < 2; ++i) {
        connect(m_lists[static_cast<std::size_t>(i)], &QListWidget::currentRowChanged, this,
                [this, i](int row) {
                    if (!m_syncing && row != m_core.List1[i].selected) {
                        forward([this, i, row] { m_core.onListUserSelect(i, row); });
                    }
                });
        connect(m_lists[static_cast<std::size_t>(i)], &QListWidget::itemDoubleClicked, this,
                [this, i](QListWidgetItem*) {
                    if (!m_syncing) {
                        forward([this, i] { m_core.onListDoubleClick(i); });
                    }
                });
    }
    connect(m_combo, &QComboBox::activated, this, [this](int index) {
        if (!m_syncing) {
            forward([this, index] { m_core.onComboUserChoice(index); });
        }
    });
    connect(m_checkList, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (m_syncing) {
            return;
        }
        const int row = m_checkList->row(item);
        const bool checked = item->checkState() == Qt::Checked;
        if (row >= 0 && row < m_core.lstCheck.count() &&
            m_core.lstCheck.items[static_cast<std::size_t>(row)].checked != checked) {
            forward([this, row, checked] { m_core.onCheckToggled(row, checked); });
        }
    });
    connect(m_checkList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_syncing && row != m_core.lstCheck.current) {
            forward([this, row] { m_core.onCheckCurrentChanged(row); });
        }
    });
    connect(m_command1, &QPushButton::clicked, this, [this] {
        if (!m_syncing) {
            forward([this] { m_core.onCommand1Click(); });
        }
    });
    connect(m_command2, &QPushButton::clicked, this, [this] {
        if (!m_syncing) {
            forward([this] { m_core.onCommand2Click(); });
        }
    });
    connect(m_grip, &SplitterGrip::pressed, this,
            [this] { forward([this] { m_core.onSplitterMouseDown(); }); });
    connect(m_grip, &SplitterGrip::moved, this, [this](int x) {
        const int units = PixelsToUnits(x, logicalDpi());
        forward([this, units] { m_core.onSplitterMouseMove(units); });
    });
    connect(m_grip, &SplitterGrip::released, this,
            [this] { forward([this] { m_core.onSplitterMouseUp(); }); });
}

void QtMainWindow::finishEvent()
{
    if (m_depth > 0) {
        return;
    }
    sync();
    if (m_core.CloseRequested) {
        m_deferredKeys.clear();
        (void)m_core.takeInjectedKeys();
        close();
        return;
    }
    // A focused control that the core hid passes the focus on, as Tab would.
    if (const std::optional<Control> next = FocusFallBack(m_core)) {
        forward([this, control = *next] { m_core.onFocusChanged(control); });
        return;
    }
    if (m_core.RequestedOuterWidth > 0) {
        const int requested = m_core.RequestedOuterWidth;
        m_core.RequestedOuterWidth = 0;
        const int frame = isVisible() ? frameGeometry().width() - width() : 0;
        resize(std::max(1, UnitsToPixelsAtLeast(requested, logicalDpi()) - frame), height());
    }
    if (m_resizePending) {
        m_resizePending = false;
        forwardResize();
    }
    updateWatch();
    std::vector<DeferredKey> deferred;
    deferred.swap(m_deferredKeys);
    for (const DeferredKey& key : deferred) {
        if (key.receiver != nullptr) {
            postKey(key.receiver, key.key, key.modifiers, key.text);
        }
    }
    // The keystrokes the core sent itself go to the focused control after this event, as
    // typed keys would.
    for (int code : m_core.takeInjectedKeys()) {
        const QtKey key = QtKeyFromCode(code);
        if (key.key == Qt::Key_unknown) {
            continue;
        }
        QWidget* target = widgetFor(m_core.Focus);
        if (target == nullptr || target->isHidden()) {
            target = focusWidget() != nullptr ? focusWidget() : this;
        }
        const QString text = key.key == Qt::Key_Tab ? QStringLiteral("\t") : QString();
        postKey(target, key.key, key.modifiers, text);
    }
}

void QtMainWindow::postKey(QWidget* receiver, int key, Qt::KeyboardModifiers modifiers,
                           const QString& text)
{
    QCoreApplication::postEvent(receiver, new QKeyEvent(QEvent::KeyPress, key, modifiers, text));
    QCoreApplication::postEvent(receiver, new QKeyEvent(QEvent::KeyRelease, key, modifiers, text));
}

bool QtMainWindow::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        // The toolkit asks the keyboard's target first, then delivers the press to it: Enter
        // in Combo1's list chooses there, and the press comes after the choice's handler.
        auto* receiver = qobject_cast<QWidget*>(watched);
        if (receiver != nullptr && receiver->window() == m_combo->view()->window()) {
            const auto* key = static_cast<QKeyEvent*>(event);
            m_keyOfList = {key->key(), key->timestamp()};
        }
        return false;
    }
    case QEvent::KeyPress: {
        auto* receiver = qobject_cast<QWidget*>(watched);
        if (receiver == nullptr || receiver->window() != this) {
            return false;
        }
        // A key the focused control leaves is passed on to its parents: seen once only.
        QWidget* focused = focusWidget();
        if (receiver != (focused != nullptr ? focused : this)) {
            return false;
        }
        auto* key = static_cast<QKeyEvent*>(event);
        // The press of a keystroke that Combo1's list took (and closed on) is the list's: it
        // would act again, on the window the choice left.
        const KeyOfList keyOfList = std::exchange(m_keyOfList, {});
        if (keyOfList.key != 0 && keyOfList.key == key->key() &&
            keyOfList.timestamp == key->timestamp()) {
            return true;
        }
        return handleKeyPress(receiver, key);
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: return handleMarkClick(watched, event);
    case QEvent::FocusIn: handleFocusIn(watched); return false;
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: return handleDrop(watched, static_cast<QDropEvent*>(event));
    case QEvent::Hide:
        // Combo1's list closed (a choice, Esc, a click elsewhere). Told at once, even inside
        // a handler: only the flag changes, nothing is to be drawn.
        if (m_core.Combo1.dropped && watched == m_combo->view()->window()) {
            m_core.onComboListClosed();
        }
        return false;
    default: return false;
    }
}

bool QtMainWindow::handleKeyPress(QWidget* receiver, QKeyEvent* event)
{
    if (m_core.CloseRequested) {
        return true;
    }
    if (m_depth > 0 || m_syncing) {
        // Delivered by an inner event loop (a modal box, the progress display) while a
        // handler runs: it waits until the handler has returned.
        m_deferredKeys.push_back({receiver, event->key(), event->modifiers(), event->text()});
        return true;
    }
    const int code = KeyCodeFromQt(event->key(), event->modifiers());
    // Text typed into a list is the window's type-ahead, not the list's own search.
    const int typedList = receiver == m_lists[0] ? 0 : (receiver == m_lists[1] ? 1 : -1);
    const QString typed = typedList >= 0 ? TypedText(event) : QString();
    if (code == 0 && typed.isEmpty()) {
        return false;
    }
    bool consumed = false;
    noteTopRows();
    ++m_depth;
    if (code != 0) {
        m_core.onKeyDown(code);
    }
    if (!m_core.CloseRequested) {
        // Enter and Esc work the buttons, wherever the focus is; a chord of the window's own
        // is not passed on to the control either.
        consumed = (code != 0 && ClickButtonForKey(m_core, code)) || code == keys::CtrlO ||
                   code == keys::CtrlR || code == keys::CtrlI;
    }
    if (!consumed && !typed.isEmpty() && !m_core.CloseRequested) {
        // A key without a time of its own (one made up by a program) takes the clock's.
        static const QElapsedTimer clock = [] {
            QElapsedTimer started;
            started.start();
            return started;
        }();
        const std::uint64_t time = event->timestamp() != 0
                                       ? event->timestamp()
                                       : static_cast<std::uint64_t>(clock.elapsed());
        m_core.onListTyped(typedList, typed.toStdString(), time);
        consumed = true;
    }
    --m_depth;
    finishEvent();
    return consumed || m_core.CloseRequested;
}

bool QtMainWindow::handleMarkClick(QObject* watched, QEvent* event)
{
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const Qt::KeyboardModifiers modifiers = mouse->modifiers();
    if (mouse->button() != Qt::LeftButton ||
        !(modifiers & (Qt::ControlModifier | Qt::ShiftModifier))) {
        return false;
    }
    for (int i = 0; i < 2; ++i) {
        QListWidget* view = m_lists[static_cast<std::size_t>(i)];
        if (watched != view->viewport()) {
            continue;
        }
        const int row = view->indexAt(mouse->position().toPoint()).row();
        if (row < 0) {
            return false;
        }
        // The toolkit has given the list the focus already; the click itself is the mark's,
        // not the view's own selection by modifiers.
        const bool range = modifiers.testFlag(Qt::ShiftModifier);
        forward([this, i, row, range] { m_core.onListMarkClick(i, row, range); });
        return true;
    }
    return false;
}

bool QtMainWindow::handleDrop(QObject* watched, QDropEvent* event)
{
    for (int i = 0; i < 2; ++i) {
        if (watched != m_lists[static_cast<std::size_t>(i)]->viewport()) {
            continue;
        }
        const std::vector<std::string> paths = DroppedArchives(event->mimeData());
        if (paths.empty()) {
            event->ignore();
            return true;
        }
        event->acceptProposedAction();
        if (event->type() == QEvent::Drop) {
            ++m_depth;
            m_core.onFilesDropped(i, paths);
            --m_depth;
            finishEvent();
        }
        return true;
    }
    return false;
}

void QtMainWindow::handleFocusIn(QObject* watched)
{
    const Control control = controlOf(watched);
    if (control == Control::None || control == m_core.Focus || m_syncing || m_depth > 0) {
        return;
    }
    forward([this, control] { m_core.onFocusChanged(control); });
}

void QtMainWindow::forwardResize()
{
    if (m_syncing || m_depth > 0) {
        m_resizePending = true;
        return;
    }
    const double dpi = logicalDpi();
    const QSize client = size();
    // Before the window is shown its frame is not known yet: the outer size is the inner one.
    const QSize outer = isVisible() ? frameGeometry().size() : client;
    const int outerWidth = PixelsToUnits(outer.width(), dpi);
    const int outerHeight = PixelsToUnits(outer.height(), dpi);
    const int clientWidth = PixelsToUnits(client.width(), dpi);
    const int clientHeight = PixelsToUnits(client.height(), dpi);
    if (outerWidth == m_core.OuterWidth && outerHeight == m_core.OuterHeight &&
        clientWidth == m_core.ClientWidth && clientHeight == m_core.ClientHeight) {
        return;
    }
    forward([=, this] { m_core.onResize(outerWidth, outerHeight, clientWidth, clientHeight); });
}

void QtMainWindow::noteTopRows()
{
    for (std::size_t i = 0; i < 2; ++i) {
        const QListWidget* view = m_lists[i];
        m_core.List1[i].topRow = view->count() > 0 ? view->indexAt(QPoint(0, 0)).row() : -1;
    }
}

void QtMainWindow::watchContour(int settleMs)
{
    if (m_watcher == nullptr) {
        m_watcher =
            new ContourWatcher([this] { return mayRefresh(); },
                               [this] { forward([this] { RefreshContour(m_core); }); }, this);
        m_watcher->setOnChangedPaths(
            [this](const std::vector<std::string>& paths) { ForgetChanged(m_core, paths); });
    }
    m_watcher->setSettleTime(settleMs);
    m_watchedState = {};
    m_watchedState.listings = ~std::uint64_t{0};
    updateWatch();
}

bool QtMainWindow::mayRefresh() const
{
    // Not under a box of vmu (nor while one of its handlers runs, which the box's own event
    // loop may be inside): what the box is about must not change under it.
    return m_depth == 0 && !m_syncing && !m_core.CloseRequested &&
           QApplication::activeModalWidget() == nullptr && WhyNoRefresh(m_core).empty();
}

void QtMainWindow::updateWatch()
{
    if (m_watcher == nullptr) {
        return;
    }
    const WatchedState now{
        m_core.Listings,  {m_core.List1[0].revision(), m_core.List1[1].revision()},
        m_core.Contour(), m_core.SearchResultsListed,
        m_core.Ready,     m_core.RootPath};
    if (now.contour != m_watchedState.contour ||
        now.searchResults != m_watchedState.searchResults || now.ready != m_watchedState.ready ||
        now.root != m_watchedState.root) {
        // Another contour or library: what it listed is watched from now on.
        m_watcher->watch(ContourWatchList(m_core));
    } else if (now.listings != m_watchedState.listings) {
        // The same contour listed again: what is new in it is watched as well, and the
        // notices of changes made meanwhile still count.
        m_watcher->extend(ContourWatchList(m_core));
    } else if (now != m_watchedState) {
        // A list the core changed itself (a move) shows the change already.
        m_watcher->quietInsideModules();
    }
    m_watchedState = now;
    m_watcher->retry();
}

void QtMainWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    forwardResize();
}

void QtMainWindow::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    // The window manager's frame arrives after the first show, with a move and no resize.
    if (m_shownOnce) {
        forwardResize();
    }
}

void QtMainWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_shownOnce || event->spontaneous()) {
        return;
    }
    m_shownOnce = true;
    const double dpi = logicalDpi();
    const QSize client = size();
    const QSize outer = frameGeometry().size();
    forward([=, this] {
        m_core.onResize(PixelsToUnits(outer.width(), dpi), PixelsToUnits(outer.height(), dpi),
                        PixelsToUnits(client.width(), dpi), PixelsToUnits(client.height(), dpi));
        m_core.onShown();
    });
}

void QtMainWindow::closeEvent(QCloseEvent* event)
{
    // The window's own close command ends the program as the lower button does.
    m_core.close();
    event->accept();
}

void QtMainWindow::sync()
{
    const QScopedValueRollback<bool> guard(m_syncing, true);
    if (m_caption != m_core.Caption) {
        m_caption = m_core.Caption;
        setWindowTitle(toQt(m_caption));
    }
    const double dpi = logicalDpi();
    m_fit = FontFitMapping(
        m_core, dpi, GrowthForFonts(m_core, dpi, *m_combo, *m_titles[0], *m_text1, *m_command1));

    syncCombo();
    place(m_combo, m_core.Combo1.rect, dpi);
    for (std::size_t i = 0; i < 2; ++i) {
        const Label& model = m_core.Label1[i];
        QLabel* label = m_titles[i];
        const QString caption = toQt(model.caption);
        if (label->text() != caption) {
            label->setText(caption);
        }
        if (label->font().bold() != model.bold) {
            QFont font = label->font();
            font.setBold(model.bold);
            label->setFont(font);
        }
        place(label, model.rect, dpi);
    }
    keepTitlesWhole();
    syncList(0);
    syncList(1);
    syncCheckList();
    syncText(m_text1, m_core.Text1, m_text1Revision);
    syncText(m_text2, m_core.Text2, m_text2Revision);
    syncRefusal(dpi);

    const std::pair<QPushButton*, const Button*> buttons[] = {{m_command1, &m_core.Command1},
                                                              {m_command2, &m_core.Command2}};
    for (const auto& [button, model] : buttons) {
        const QString caption = toQt(model->caption);
        if (button->text() != caption) {
            button->setText(caption);
        }
        place(button, model->rect, dpi);
    }

    place(m_grip, m_core.Splitter.grip, dpi);
    // The help text over both lists leaves nothing to resize.
    const bool gripCovered = m_core.Text2.visible && IsFullView(m_core);
    if (m_grip->isHidden() != gripCovered) {
        m_grip->setVisible(!gripCovered);
    }
    place(m_bar, m_core.Splitter.bar, dpi);
    if (m_bar->isHidden() == m_core.Splitter.barVisible) {
        m_bar->setVisible(m_core.Splitter.barVisible);
    }
    syncAccessibleNames();
    syncFocus();
    // The list F9 opened is shown before the next key is delivered, so that the keys typed
    // after F9 and queued meanwhile go to it, not to the closed box.
    if (m_core.Combo1.dropped && focusWidget() == m_combo && isVisible() &&
        !m_combo->view()->isVisible()) {
        m_combo->showPopup();
    }
}

void QtMainWindow::syncRefusal(double dpi)
{
    // The reason stands over the info pane, where the eye is after a key, and goes after a
    // while; the pane under it keeps its text, so going is all it takes to restore it.
    if (m_refusalsShown != m_core.Refusals) {
        m_refusalsShown = m_core.Refusals;
        m_refusalOverText1 = m_core.Text1.revision();
        m_refusal->setText(toQt(m_core.RefusalReason));
        m_refusal->show();
        m_refusalTimer->start(m_refusalDuration);
        QAccessibleEvent alert(m_refusal, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    } else if (!m_refusal->isHidden() && m_refusalOverText1 != m_core.Text1.revision()) {
        // The pane got a new text meanwhile: it is shown at once.
        m_refusalTimer->stop();
        m_refusal->hide();
    }
    place(m_refusal, m_core.Text1.rect, dpi);
}

void QtMainWindow::syncAccessibleNames()
{
    // A screen reader says a control's name with its role and the selected entry: the lists
    // are named by their titles, except while a title names the side view over its list.
    const auto name = [](QWidget* widget, const QString& text) {
        if (widget->accessibleName() != text) {
            widget->setAccessibleName(text);
        }
    };
    const QString quickView = toQt(captions::QuickViewTitle);
    const QString categories = toQt(captions::CategoriesTitle);
    for (std::size_t i = 0; i < 2; ++i) {
        const QString title = toQt(m_core.Label1[i].caption);
        if (title != quickView && title != categories) {
            name(m_lists[i], title);
        }
    }
    name(m_combo, toQt(accessible_names::Contour));
    name(m_text1, toQt(accessible_names::InfoPane));
    name(m_text2, toQt(IsFullView(m_core) ? accessible_names::HelpText : captions::QuickViewTitle));
    name(m_checkList, categories);
    name(m_command1, toQt(m_core.Command1.caption));
    name(m_command2, toQt(m_core.Command2.caption));
    name(m_grip, toQt(accessible_names::Splitter));
}

void QtMainWindow::syncCombo()
{
    const ComboBox& model = m_core.Combo1;
    if (m_comboRevision != model.revision || m_combo->count() != model.count()) {
        m_comboRevision = model.revision;
        QStringList entries;
        for (const std::string& entry : model.entries) {
            entries.append(toQt(entry));
        }
        m_combo->clear();
        m_combo->addItems(entries);
    }
    if (m_combo->currentIndex() != model.selected) {
        m_combo->setCurrentIndex(model.selected);
    }
}

void QtMainWindow::syncList(int index)
{
    QListWidget* view = m_lists[static_cast<std::size_t>(index)];
    SortedListBox& model = m_core.List1[index];
    const std::vector<ListChange> changes = model.takeChanges();
    bool filled = false;
    std::uint64_t& entriesShown = m_entriesShown[static_cast<std::size_t>(index)];
    if (!changes.empty() && changes.front().kind == ListChange::Kind::Reset &&
        entriesShown == model.entriesRevision() && view->count() == model.count()) {
        // A new filling with the entries the widget shows already (the contour listed again,
        // nothing changed): its rows stay, and it is left as a fill leaves it, no row current
        // or selected and the scroll where it was; the marks are put right below.
        if (view->currentRow() != -1) {
            view->setCurrentRow(-1);
        }
        if (view->selectionModel()->hasSelection()) {
            view->clearSelection();
        }
        filled = true;
    } else if ((!changes.empty() && !ApplyListChanges(view, model, changes)) ||
               view->count() != model.count()) {
        FillList(view, model.entries());
        filled = true;
    }
    entriesShown = model.entriesRevision();
    std::uint64_t& marksShown = m_marksRevision[static_cast<std::size_t>(index)];
    if (marksShown != model.marksRevision() ||
        ((filled || !changes.empty()) && model.markedCount() > 0)) {
        marksShown = model.marksRevision();
        ShowMarks(view, model);
    }

    const int wanted = model.selected;
    if (wanted < 0) {
        if (view->currentRow() != -1) {
            view->setCurrentRow(-1);
        }
        if (view->selectionModel()->hasSelection()) {
            view->clearSelection();
        }
    } else if (view->currentRow() != wanted || !view->item(wanted)->isSelected()) {
        view->setCurrentRow(wanted, QItemSelectionModel::ClearAndSelect);
    }
    // A new listing of the contour keeps the row that was at the top.
    if (model.wantedTopRow >= 0 && model.wantedTopRow < view->count()) {
        view->scrollToItem(view->item(model.wantedTopRow), QAbstractItemView::PositionAtTop);
    }
    model.wantedTopRow = -1;

    const Qt::FocusPolicy policy = model.tabStop ? Qt::StrongFocus : Qt::ClickFocus;
    if (view->focusPolicy() != policy) {
        view->setFocusPolicy(policy);
    }
    place(view, model.rect, logicalDpi());
    if (view->isHidden() == model.visible) {
        view->setVisible(model.visible);
    }
}

void QtMainWindow::syncCheckList()
{
    const CheckListBox& model = m_core.lstCheck;
    if (m_checkRevision != model.revision || m_checkList->count() != model.count()) {
        m_checkRevision = model.revision;
        if (m_checkList->count() != model.count()) {
            m_checkList->clear();
            for (const CheckListBox::Item& entry : model.items) {
                auto* item = new QListWidgetItem(toQt(entry.text));
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(entry.checked ? Qt::Checked : Qt::Unchecked);
                m_checkList->addItem(item);
            }
        } else {
            for (int row = 0; row < model.count(); ++row) {
                const CheckListBox::Item& entry = model.items[static_cast<std::size_t>(row)];
                QListWidgetItem* item = m_checkList->item(row);
                const QString text = toQt(entry.text);
                if (item->text() != text) {
                    item->setText(text);
                }
                const Qt::CheckState state = entry.checked ? Qt::Checked : Qt::Unchecked;
                if (item->checkState() != state) {
                    item->setCheckState(state);
                }
            }
        }
    }
    if (m_checkList->currentRow() != model.current) {
        m_checkList->setCurrentRow(model.current);
    }
    place(m_checkList, model.rect, logicalDpi());
    if (m_checkList->isHidden() == model.visible) {
        m_checkList->setVisible(model.visible);
    }
}

void QtMainWindow::syncText(QPlainTextEdit* edit, const TextBox& box, std::uint64_t& revision)
{
    // A long descriptor is set again only when the core changed it, not on every event.
    if (revision != box.revision()) {
        revision = box.revision();
        edit->setPlainText(DisplayText(box.text()));
    }
    Colours& drawn = edit == m_text1 ? m_text1Colours : m_text2Colours;
    if (!drawn.set || drawn.background != box.background || drawn.foreground != box.foreground) {
        drawn = {box.background, box.foreground, true};
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, systemColour(box.background));
        palette.setColor(QPalette::Text, systemColour(box.foreground));
        edit->setPalette(palette);
    }
    place(edit, box.rect, logicalDpi());
    if (edit->isHidden() == box.visible) {
        edit->setVisible(box.visible);
    }
}

void QtMainWindow::syncFocus()
{
    QWidget* wanted = widgetFor(m_core.Focus);
    if (wanted == nullptr || wanted->isHidden() || !wanted->isEnabled()) {
        return;
    }
    if (focusWidget() != wanted) {
        wanted->setFocus(Qt::OtherFocusReason);
    }
}

void QtMainWindow::keepTitlesWhole()
{
    QStringList shown{toQt(captions::QuickViewTitle), toQt(captions::CategoriesTitle)};
    for (const QLabel* label : m_titles) {
        shown.append(label->text());
    }
    const int least = MinimumWidthForTitles(font(), shown, m_titles[0]->frameWidth(), logicalDpi());
    if (minimumWidth() != least) {
        setMinimumWidth(least);
    }
}

void QtMainWindow::place(QWidget* widget, const Rect& rect, double dpi)
{
    const QRect pixels = m_fit.map(rect, dpi);
    if (widget->geometry() != pixels) {
        widget->setGeometry(pixels);
    }
}

void QtMainWindow::placeAsCreated()
{
    const double dpi = logicalDpi();
    resize(UnitsToPixels(m_core.OuterWidth, dpi), UnitsToPixels(m_core.OuterHeight, dpi));
    if (const QScreen* screen = this->screen(); screen != nullptr) {
        QRect area = geometry();
        area.moveCenter(screen->availableGeometry().center());
        move(area.topLeft());
    }
}

double QtMainWindow::logicalDpi() const
{
    const int dpi = logicalDpiX();
    return dpi > 0 ? dpi : 96.0;
}

QWidget* QtMainWindow::widgetFor(Control control) const
{
    switch (control) {
    case Control::List0: return m_lists[0];
    case Control::List1: return m_lists[1];
    case Control::Combo1: return m_combo;
    case Control::Command2: return m_command2;
    case Control::Command1: return m_command1;
    case Control::Text1: return m_text1;
    case Control::Text2: return m_text2;
    case Control::lstCheck: return m_checkList;
    case Control::None: return nullptr;
    }
    return nullptr;
}

Control QtMainWindow::controlOf(const QObject* object) const
{
    for (Control control : kTabOrder) {
        if (widgetFor(control) == object) {
            return control;
        }
    }
    return Control::None;
}

}  // namespace vmu
