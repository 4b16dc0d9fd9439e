#pragma once

#include <QPointer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "qt/font_fit.h"
#include "window/controls.h"

class QComboBox;
class QDropEvent;
class QKeyEvent;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace vmu {

class ContourWatcher;
class frmMain;
class SplitterGrip;

/// The main window on the screen. It holds none of the state: it forwards Qt's events to the
/// core window and, after each, draws what the core holds.
class QtMainWindow final : public QWidget {
    Q_OBJECT
public:
    explicit QtMainWindow(frmMain& core, QWidget* parent = nullptr);
    ~QtMainWindow() override;

    /// Draws the core's state: places, visibility, captions, texts, selections and focus.
    void sync();
    /// Gives the window the size the core created it with, centred on its screen.
    void placeAsCreated();
    /// The logical DPI that maps the core's 1/1440 inch to pixels.
    double logicalDpi() const;

    /// The Qt widget that stands for a control of the core; null for Control::None.
    QWidget* widgetFor(Control control) const;
    QComboBox* combo() const { return m_combo; }
    QListWidget* list(int index) const { return m_lists[static_cast<std::size_t>(index)]; }
    QLabel* title(int index) const { return m_titles[static_cast<std::size_t>(index)]; }
    QListWidget* checkList() const { return m_checkList; }
    QPlainTextEdit* infoPane() const { return m_text1; }
    QPlainTextEdit* textPane() const { return m_text2; }
    QPushButton* upperButton() const { return m_command1; }
    QPushButton* lowerButton() const { return m_command2; }
    SplitterGrip* splitterGrip() const { return m_grip; }
    QWidget* splitterBar() const { return m_bar; }
    /// The line that shows why a command was refused, over the info pane for a while.
    QLabel* refusalLine() const { return m_refusal; }
    /// How long the refusal line stays, in milliseconds (3 s unless changed).
    void setRefusalDuration(int milliseconds) { m_refusalDuration = milliseconds; }
    /// Keeps the lists up to date with the disk: the shown contour is watched and listed
    /// again once outside changes have settled for the settle time (milliseconds).
    void watchContour(int settleMs = 200);
    /// The watch of the shown contour, while watchContour() keeps one.
    ContourWatcher* contourWatcher() const { return m_watcher; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct DeferredKey {
        QPointer<QWidget> receiver;
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
    };

    void createControls();
    void connectSignals();

    /// Runs a core event unless the window is drawing itself, the core is inside a handler
    /// already, or the window is closing; then draws the result.
    template <class Handler>
    void forward(Handler&& handler);
    /// After the outermost event: draw, keep the focus on a shown control, apply a size the
    /// core asked for, and post the keystrokes the core sent itself.
    void finishEvent();
    bool handleKeyPress(QWidget* receiver, QKeyEvent* event);
    /// A Ctrl+click or Shift+click on a list's entry marks; true when the click was taken.
    bool handleMarkClick(QObject* watched, QEvent* event);
    void handleFocusIn(QObject* watched);
    /// A drag over a list, or its drop: local .zip files are taken.
    bool handleDrop(QObject* watched, QDropEvent* event);
    void forwardResize();
    /// Tells the core which row each list shows at the top, for a new listing to keep.
    void noteTopRows();
    /// After the outermost event: a new listing, a list changed by the core or another
    /// library watches anew; a listing held back is tried again.
    void updateWatch();
    bool mayRefresh() const;
    void postKey(QWidget* receiver, int key, Qt::KeyboardModifiers modifiers, const QString& text);

    void syncList(int index);
    void syncCheckList();
    void syncText(QPlainTextEdit* edit, const TextBox& box, std::uint64_t& revision);
    void syncCombo();
    void syncFocus();
    void syncRefusal(double dpi);
    void syncAccessibleNames();
    void place(QWidget* widget, const Rect& rect, double dpi);
    /// Keeps the window wide enough for both titles in bold at their font.
    void keepTitlesWhole();
    Control controlOf(const QObject* object) const;

    frmMain& m_core;

    QComboBox* m_combo = nullptr;
    std::array<QLabel*, 2> m_titles{};
    std::array<QListWidget*, 2> m_lists{};
    QListWidget* m_checkList = nullptr;
    QPlainTextEdit* m_text1 = nullptr;
    QPlainTextEdit* m_text2 = nullptr;
    QPushButton* m_command1 = nullptr;
    QPushButton* m_command2 = nullptr;
    SplitterGrip* m_grip = nullptr;
    QWidget* m_bar = nullptr;
    QLabel* m_refusal = nullptr;
    QTimer* m_refusalTimer = nullptr;
    int m_refusalDuration = 3000;
    /// The core's count of refusals when the last one was shown.
    std::uint64_t m_refusalsShown = 0;
    /// The info pane's text when the refusal line went up: a new text takes its place at once.
    std::uint64_t m_refusalOverText1 = 0;

    /// Set while sync() changes the widgets: the signals that causes are our own.
    bool m_syncing = false;
    /// How many core events are running; Qt events that arrive meanwhile (from a modal box's
    /// or the progress display's event loop) are not the user's and are held back or dropped.
    int m_depth = 0;
    bool m_resizePending = false;
    bool m_shownOnce = false;
    std::vector<DeferredKey> m_deferredKeys;
    /// The last keystroke whose shortcut check went to Combo1's list, by key and time.
    struct KeyOfList {
        int key = 0;
        quint64 timestamp = 0;
    };
    KeyOfList m_keyOfList;

    ContourWatcher* m_watcher = nullptr;
    /// What the watch was set up for: the listing count, the lists' revisions, the contour
    /// and the library.
    struct WatchedState {
        std::uint64_t listings = 0;
        std::uint64_t revisions[2] = {0, 0};
        int contour = -1;
        bool searchResults = false;
        bool ready = false;
        std::string root;
        bool operator==(const WatchedState&) const = default;
    };
    WatchedState m_watchedState;

    // What was last drawn, so that unchanged state costs nothing.
    std::uint64_t m_comboRevision = ~std::uint64_t{0};
    std::array<std::uint64_t, 2> m_marksRevision{~std::uint64_t{0}, ~std::uint64_t{0}};
    /// The entriesRevision of each list's entries the widget shows.
    std::array<std::uint64_t, 2> m_entriesShown{~std::uint64_t{0}, ~std::uint64_t{0}};
    std::uint64_t m_checkRevision = ~std::uint64_t{0};
    std::uint64_t m_text1Revision = ~std::uint64_t{0};
    std::uint64_t m_text2Revision = ~std::uint64_t{0};
    struct Colours {
        ColourRole background = ColourRole::Window;
        ColourRole foreground = ColourRole::WindowText;
        bool set = false;
    };
    Colours m_text1Colours;
    Colours m_text2Colours;
    std::string m_caption;
    /// The core's places in pixels with the rows grown to the fonts, as of the last sync().
    FontFitMapping m_fit;
};

}  // namespace vmu
