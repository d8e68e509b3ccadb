/*
 * Mirrors the window system's windows as Qt widgets and hands what Qt reports about those widgets
 * back to the window system. Outgoing changes end in Apply, which counts itself in applying_; the
 * handlers of user input return early while Applying() holds, so a change made here does not come
 * back as the user's. Input goes in through Deliver, and Reapply or ApplyFocus then brings the
 * widgets in line with what the window system decided. Invalidations gather in dirty_ for one
 * deferred repaint, and widgets of destroyed windows wait in graveyard_ until no delivery runs.
 * WaitForEvents handles Qt's events first and the postponed work after them.
 */
#include "platform/host/qt/QtHost.h"

#include "platform/host/qt/QtEditHistory.h"
#include "platform/host/qt/QtFormWidget.h"
#include "platform/host/qt/QtInputFilter.h"
#include "platform/host/qt/QtKeys.h"
#include "platform/host/qt/QtMessageBox.h"
#include "platform/host/qt/QtScreen.h"
#include "platform/host/qt/QtWindowMirror.h"
#include "platform/win/Focus.h"
#include "platform/win/Geometry.h"
#include "platform/win/LoopActivity.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/UserInput.h"
#include "platform/win/Window.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <utility>

namespace host {

namespace {

// Counts a scope in which the host changes widgets itself, so that their events are not taken
// for the user's.
class ApplyingScope {
public:
    // A counter, not a flag, because scopes nest: WindowCreated takes it to 1, the Apply inside it
    // to 2 and back to 1, and it reaches 0 only when WindowCreated returns.
    explicit ApplyingScope(int& counter) : counter_(counter) { ++counter_; }
    ~ApplyingScope() { --counter_; }
    ApplyingScope(const ApplyingScope&) = delete;
    ApplyingScope& operator=(const ApplyingScope&) = delete;

private:
    int& counter_;
};

win::Modifiers ModifiersOf(Qt::KeyboardModifiers modifiers) {
    return {modifiers.testFlag(Qt::ShiftModifier), modifiers.testFlag(Qt::ControlModifier),
            modifiers.testFlag(Qt::AltModifier)};
}

// Takes the frame off an outer size and keeps the result within what Qt accepts. An outer size of
// 100 x 20 with a frame of 16 x 39 gives 84 x 0, not a negative height.
QSize ClientSizeOf(win::POINT outer, win::SIZE frame) {
    return {std::clamp(outer.x - frame.cx, 0, QWIDGETSIZE_MAX),
            std::clamp(outer.y - frame.cy, 0, QWIDGETSIZE_MAX)};
}

// The tracking limits of a window's outer bounds as the widget's client size limits. The
// window system's current size stays within them, so that Qt never changes it on its own.
void ApplyLimits(QWidget& widget, win::HWND hwnd, const win::MINMAXINFO& limits) {
    const win::SIZE frame = win::GetFrameSize(hwnd);
    // boundedTo takes the smaller value on each axis: with a limit of 300 and a widget 200 wide,
    // the minimum becomes 200, so setting it does not resize the widget.
    const QSize minimum = ClientSizeOf(limits.ptMinTrackSize, frame).boundedTo(widget.size());
    const QSize maximum = ClientSizeOf(limits.ptMaxTrackSize, frame).expandedTo(widget.size());
    if (widget.minimumSize() != minimum)
        widget.setMinimumSize(minimum);
    if (widget.maximumSize() != maximum)
        widget.setMaximumSize(maximum);
}

} // namespace

QtHost::QtHost(const QtFontLoading* fonts)
    : fontLoading_(fonts), context_(std::make_unique<QObject>()),
      filter_(std::make_unique<QtInputFilter>(*this)),
      screen_(std::make_unique<QtScreen>([this] { ReadScreen(true); })) {
    // The first reading is stored without telling any window; later ones arrive through the
    // callback given to screen_ and are delivered as a display change.
    ReadScreen(false);
    // Qt's event loop blocks only when it has nothing to do, in the message loop and in a
    // modal dialog alike.
    if (auto* dispatcher = QAbstractEventDispatcher::instance()) {
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, context_.get(),
                         [] { win::LoopWaits(true); });
        QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, context_.get(),
                         [] { win::LoopWaits(false); });
    }
    ApplicationIconChanged();
}

// Forms are detached first, so that events during their deletion report nothing. The mirrors go
// before the widgets, so a lookup made meanwhile finds none, and delivering_ is set to 0 because
// PurgeGraveyard would otherwise return without deleting.
QtHost::~QtHost() {
    for (auto& [hwnd, mirror] : mirrors_) {
        if (auto* form = dynamic_cast<QtFormWidget*>(mirror->Widget()))
            form->Detach();
        if (mirror->Widget())
            graveyard_.emplace_back(mirror->Widget());
    }
    mirrors_.clear();
    delivering_ = 0;
    PurgeGraveyard();
}

QtWindowMirror* QtHost::Find(win::HWND hwnd) const {
    auto it = mirrors_.find(hwnd);
    return it == mirrors_.end() ? nullptr : it->second.get();
}

QWidget* QtHost::Widget(win::HWND hwnd) const {
    const QtWindowMirror* mirror = Find(hwnd);
    return mirror ? mirror->Widget() : nullptr;
}

// Searches all mirrors and compares the widget itself; a widget that no mirror holds gives 0.
win::HWND QtHost::WindowOf(const QWidget* widget) const {
    for (const auto& [hwnd, mirror] : mirrors_) {
        if (mirror->Widget() == widget)
            return hwnd;
    }
    return 0;
}

int QtHost::FramesShown(win::HWND hwnd) const {
    const QtWindowMirror* mirror = Find(hwnd);
    return mirror ? mirror->Frames() : 0;
}

// --- The window system's changes, mirrored ---------------------------------------------------

void QtHost::AwaitFonts() {
    if (fontsReady_)
        return;
    // Set before the work below, so that a call that comes back here during it returns at once
    // instead of starting over.
    fontsReady_ = true;
    if (fontLoading_)
        fontLoading_->WaitForDatabase();
    // Qt's own widgets (a message box, a field before it is given its font) speak in the window
    // system's default font, not in one more font of Qt's that the program never asked for.
    QApplication::setFont(fonts_.Font(win::LogFont{}));
}

// Makes the widget that suits the window's kind. A form has no Qt parent and handles its events in
// its own overrides; a child sits in its parent's widget and is watched by the event filter.
void QtHost::WindowCreated(win::HWND hwnd) {
    AwaitFonts(); // a field lays out its text as it is made
    ApplyingScope applying(applying_);
    const QtWindowMirror::Kind kind = QtWindowMirror::KindOf(hwnd);
    QWidget* widget = nullptr;
    if (kind == QtWindowMirror::Kind::Form) {
        auto* form = new QtFormWidget(*this, hwnd);
        if (!(win::GetWindowStyle(hwnd) & win::WS_CAPTION))
            form->setWindowFlag(Qt::FramelessWindowHint);
        widget = form;
        gestures_.Track(hwnd);
    } else {
        QWidget* parentWidget = Widget(win::GetParent(hwnd));
        // Without a mirror, later calls about this window find nothing and do nothing, and its own
        // children end here too.
        if (!parentWidget)
            return; // a child of a window that has no widget has none either
        switch (kind) {
        case QtWindowMirror::Kind::Edit: {
            auto* edit = new QLineEdit(parentWidget);
            // textEdited comes only from the user's typing, not from setText, so text that the
            // program sets is not reported as an edit.
            QObject::connect(edit, &QLineEdit::textEdited, context_.get(),
                             [this, hwnd](const QString& text) { UserEdits(hwnd, text); });
            widget = edit;
            break;
        }
        case QtWindowMirror::Kind::Button: {
            auto* button = new QToolButton(parentWidget);
            // A tool button by default takes the focus by Tab only; with this a click gives it the
            // focus as well.
            button->setFocusPolicy(Qt::StrongFocus);
            button->setToolButtonStyle(Qt::ToolButtonIconOnly);
            QObject::connect(button, &QToolButton::clicked, context_.get(),
                             [this, hwnd] { UserClicks(hwnd); });
            widget = button;
            break;
        }
        default:
            widget = new QWidget(parentWidget);
            break;
        }
        // Hidden explicitly, so that Qt does not show it along with its parent; its visibility is
        // set from the window system's.
        widget->setVisible(false);
        widget->setMouseTracking(true); // every move asks for the cursor
        widget->installEventFilter(filter_.get());
    }
    auto mirror = std::make_unique<QtWindowMirror>(hwnd, kind, widget);
    // The mirror has to be in mirrors_ before it is applied: Managed looks the widget up by handle
    // and gives nullptr when it finds none.
    Apply(*mirrors_.emplace(hwnd, std::move(mirror)).first->second);
}

void QtHost::WindowDestroyed(win::HWND hwnd) {
    auto it = mirrors_.find(hwnd);
    if (it == mirrors_.end())
        return;
    // The mirror leaves the map before the widget is touched, so that events raised by hiding it
    // find no window any more.
    std::unique_ptr<QtWindowMirror> mirror = std::move(it->second);
    mirrors_.erase(it);
    dirty_.erase(hwnd);
    gestures_.Forget(hwnd);
    ApplyingScope applying(applying_);
    if (QWidget* widget = mirror->Widget()) {
        if (auto* form = dynamic_cast<QtFormWidget*>(widget))
            form->Detach();
        widget->removeEventFilter(filter_.get());
        QObject::disconnect(widget, nullptr, context_.get(), nullptr);
        widget->hide();
        // Not deleted on the spot, because the window may have been destroyed from a handler of
        // this widget's own event, such as a click.
        graveyard_.emplace_back(widget);
    }
    PurgeGraveyard();
}

void QtHost::WindowChanged(win::HWND hwnd) {
    QtWindowMirror* mirror = Find(hwnd);
    if (!mirror)
        return;
    // Only marked here: asking for the limits calls the window's own handler, so
    // ApplyTrackingLimits does it later, from WaitForEvents.
    if (mirror->IsForm())
        limitsStale_ = true;
    Apply(*mirror);
}

// Brings the widget back to the window system's state after input that may have been limited or
// refused. Unlike WindowChanged it does not mark the limits stale, and it does nothing when the
// window is gone.
void QtHost::Reapply(win::HWND hwnd) {
    if (QtWindowMirror* mirror = Find(hwnd))
        Apply(*mirror);
}

void QtHost::Apply(QtWindowMirror& mirror) {
    const win::HWND hwnd = mirror.Hwnd();
    QtWindowMirror::Changes changes;
    {
        ApplyingScope applying(applying_);
        // The windows inside one that is about to be shown get what they held back while they
        // could not be seen, so that its first frame shows them complete.
        if (const QWidget* widget = mirror.Widget();
            widget && !widget->isVisible() && win::IsWindowVisible(hwnd))
            ApplyWithin(hwnd);
        // Only a form is compared with what the window manager has; for other windows the pointer
        // is null.
        changes = mirror.Apply(fonts_, mirror.IsForm() ? gestures_.Managed(hwnd) : nullptr);
    }
    if (changes.resized)
        InvalidateWindow(hwnd);
    // A request to the window manager is remembered until it has been carried out. Without one, a
    // changed state starts the settle time in which the platform's reports count as an echo.
    if (changes.requested)
        gestures_.Requested(hwnd, *changes.requested);
    else if (changes.stateChanged)
        gestures_.ExpectEcho(hwnd);
}

// Runs inside the caller's ApplyingScope. It descends also through a child that has no mirror.
void QtHost::ApplyWithin(win::HWND hwnd) {
    for (const win::HWND child : win::GetChildren(hwnd)) {
        if (QtWindowMirror* mirror = Find(child); mirror && !mirror->IsForm())
            mirror->Apply(fonts_);
        ApplyWithin(child);
    }
}

// The argument is not needed: ApplyFocus reads the current focus, so after several changes in a
// row the latest one counts.
void QtHost::FocusChanged(win::HWND) {
    ApplyFocus();
}

// Moves Qt's focus to the control that has it in the window system. It does nothing when there is
// no focus, or when the form itself has it.
void QtHost::ApplyFocus() {
    const win::HWND focus = win::GetFocus();
    QtWindowMirror* mirror = Find(focus);
    if (!mirror || !mirror->Widget() || mirror->IsForm())
        return;
    ApplyingScope applying(applying_);
    QWidget* window = mirror->Widget()->window();
    // Qt's window is activated only when the window system already counts it as active, so that a
    // focus change in a background window does not bring it forward.
    if (win::GetActiveWindow() == WindowOf(window) && !window->isActiveWindow() &&
        window->isVisible())
        window->activateWindow();
    if (!mirror->Widget()->hasFocus())
        mirror->Widget()->setFocus(Qt::OtherFocusReason);
}

// --- Painting --------------------------------------------------------------------------------

void QtHost::InvalidateWindow(win::HWND hwnd) {
    if (!Find(hwnd))
        return;
    // A set, so a window invalidated several times before the timer fires is handled once.
    dirty_.insert(hwnd);
    ScheduleRepaint();
}

// A window that paints through the window system needs no second paint; native widgets still
// get their update.
void QtHost::WindowValidated(win::HWND hwnd) {
    if (const QtWindowMirror* mirror = Find(hwnd);
        mirror && (mirror->IsForm() || mirror->GetKind() == QtWindowMirror::Kind::Plain))
        dirty_.erase(hwnd);
}

void QtHost::ScheduleRepaint() {
    if (repaintScheduled_)
        return;
    repaintScheduled_ = true;
    QTimer::singleShot(0, context_.get(), [this] { Deliver([this] { RepaintDirty(); }, false); });
}

void QtHost::RepaintDirty() {
    // Cleared before painting, so that an invalidation made by a paint handler can schedule the
    // next pass.
    repaintScheduled_ = false;
    // Taken out as a whole: handlers may add to dirty_ while this loop runs without disturbing it.
    const std::set<win::HWND> dirty = std::exchange(dirty_, {});
    for (win::HWND hwnd : dirty) {
        // Looked up on each turn, because painting one window may have destroyed another that is
        // still in the list.
        QtWindowMirror* mirror = Find(hwnd);
        if (!mirror || !mirror->Widget())
            continue;
        if (mirror->IsForm() || mirror->GetKind() == QtWindowMirror::Kind::Plain) {
            if (win::IsWindowVisible(hwnd))
                win::UpdateWindow(hwnd); // its device context tells WindowPainted
        } else {
            mirror->Widget()->update();
        }
    }
}

// Only asks Qt for a paint event; Qt merges several such requests into one.
void QtHost::WindowPainted(win::HWND hwnd) {
    if (QWidget* widget = Widget(hwnd))
        widget->update();
}

void QtHost::ApplicationIconChanged() {
    const win::PixelBuffer& icon = win::GetApplicationIcon();
    QGuiApplication::setWindowIcon(icon.pixels.empty() ? QIcon()
                                                       : QIcon(QPixmap::fromImage(ImageOf(icon))));
}

void QtHost::FramePainted(win::HWND hwnd) {
    if (QtWindowMirror* mirror = Find(hwnd))
        mirror->CountFrame();
}

// Measures with the same fonts_ that DrawText uses, so that measured and drawn text agree.
win::SIZE QtHost::TextExtent(const win::LogFont& font, std::string_view text) {
    AwaitFonts();
    return fonts_.Extent(font, text);
}

void QtHost::DrawText(win::PixelBuffer& target, const win::RECT& clip, win::POINT origin,
                      const win::LogFont& font, std::string_view text, std::uint32_t colour) {
    AwaitFonts();
    if (target.width <= 0 || target.height <= 0 || clip.right <= clip.left ||
        clip.bottom <= clip.top)
        return;
    // The image wraps the target's pixels without copying them, so the painter writes straight
    // into the buffer. The stride is in bytes: a width of 100 pixels gives 400.
    QImage image(reinterpret_cast<uchar*>(target.pixels.data()), target.width, target.height,
                 target.width * 4, QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.setClipRect(QRect(clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top));
    const QFont qfont = fonts_.Font(font);
    painter.setFont(qfont);
    // fromRgba keeps the colour's alpha, which QColor's constructor from the same value would
    // ignore.
    painter.setPen(QColor::fromRgba(colour));
    const QString line = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // Origin is the top left of the text while Qt draws from the baseline: with origin.y at 40 and
    // an ascent of 12, the baseline is at 52.
    painter.drawText(QPoint(origin.x, origin.y + QFontMetrics(qfont).ascent()), line);
}

// --- The user's input ------------------------------------------------------------------------

void QtHost::UserActivation(win::HWND hwnd, bool active) {
    if (Applying() || !Find(hwnd))
        return;
    const bool isActive = win::GetActiveWindow() == hwnd;
    // When both sides agree already, the report is only the result of an earlier change, such as
    // ApplyFocus activating the window.
    if (active == isActive)
        return;
    Deliver([&] {
        if (active)
            win::UserActivate(hwnd);
        else
            win::UserDeactivate(hwnd);
    });
    ApplyFocus();
}

void QtHost::UserCloses(win::HWND hwnd) {
    if (Applying() || !Find(hwnd))
        return;
    Deliver([&] {
        win::UserClose(hwnd);
        // The window may have refused to close, and its widget then has to match it again; if it
        // was destroyed, Reapply finds no mirror.
        Reapply(hwnd);
    });
}

void QtHost::UserKey(win::HWND hwnd, const QKeyEvent& event) {
    if (Applying())
        return;
    const bool press = event.type() == QEvent::KeyPress;
    if (!press && event.isAutoRepeat())
        return; // a held key repeats its press only, as on the platform
    const win::WORD key = VirtualKeyOf(event);
    // A key without a virtual key code is dropped.
    if (key == 0)
        return;
    const win::Modifiers modifiers = ModifiersOf(event.modifiers());
    if (press) {
        keyRepeat_.Pressed(event);
        Deliver([&] { win::UserKeyDown(hwnd, key, modifiers); });
        return;
    }
    // The release may be held back and run later, so the callback keeps its own copies and checks
    // that the window still exists.
    keyRepeat_.Released(event, [this, hwnd, key, modifiers] {
        Deliver([&] {
            if (win::IsWindow(hwnd))
                win::UserKeyUp(hwnd, key, modifiers);
        });
    });
}

void QtHost::UserMouse(win::HWND hwnd, const QMouseEvent& event) {
    if (Applying())
        return;
    keyRepeat_.Flush(); // a key's release comes before what the mouse does after it
    const QPoint at = event.position().toPoint();
    const win::POINT client{at.x(), at.y()};
    const win::Modifiers modifiers = ModifiersOf(event.modifiers());
    const bool right = event.button() == Qt::RightButton;
    Deliver([&] {
        switch (event.type()) {
        case QEvent::MouseMove: {
            // A move has no button of its own, so the held ones are read from buttons(): with left
            // and right both down the value is 1 | 2 = 3.
            win::WPARAM buttons = 0;
            if (event.buttons().testFlag(Qt::LeftButton))
                buttons |= win::MK_LBUTTON;
            if (event.buttons().testFlag(Qt::RightButton))
                buttons |= win::MK_RBUTTON;
            win::UserMouseMove(hwnd, client, modifiers, buttons);
            break;
        }
        case QEvent::MouseButtonPress:
            // Other buttons, such as the middle one, are not passed on.
            if (event.button() == Qt::LeftButton || right)
                win::UserMouseDown(hwnd, client, right, modifiers);
            break;
        case QEvent::MouseButtonRelease:
            if (event.button() == Qt::LeftButton || right)
                win::UserMouseUp(hwnd, client, right, modifiers);
            break;
        default:
            break;
        }
    });
}

void QtHost::UserFocusIn(win::HWND hwnd) {
    // Also returns when the window system already has its focus there, which ends the round trip
    // of a change that started on its side.
    if (Applying() || win::GetFocus() == hwnd)
        return;
    Deliver([&] { win::UserFocus(hwnd); });
    ApplyFocus(); // the window system may have put the focus elsewhere
}

void QtHost::UserClicks(win::HWND hwnd) {
    if (Applying())
        return;
    Deliver([&] { win::UserClickButton(hwnd); });
}

void QtHost::UserEdits(win::HWND hwnd, const QString& text) {
    if (Applying())
        return;
    // Read before the delivery, which replaces the window's text; the history step below needs the
    // old one.
    const QString before = QString::fromStdString(win::GetWindowText(hwnd));
    Deliver([&] {
        win::UserEditText(hwnd, text.toStdString());
        // A handler may have changed the text during the edit; the field then shows what the
        // window holds.
        Reapply(hwnd);
    });
    // Fetched anew, because the handlers may have destroyed the field; the cast of a null pointer
    // gives null.
    if (auto* edit = qobject_cast<QLineEdit*>(Widget(hwnd))) {
        ApplyingScope applying(applying_);
        ForgetLongEditHistory(*edit, before);
    }
}

void QtHost::EndSession() {
    // An open message box closes as if the user closed it, so that what waits for its answer
    // goes on to the end of the session.
    if (QWidget* modal = QApplication::activeModalWidget())
        modal->close();
    Deliver([] {
        bool closed = false;
        for (win::HWND hwnd : win::GetTopLevelWindows()) {
            // Closing one window can take others with it, so each handle is checked before its
            // turn.
            if (win::IsWindow(hwnd) && IsVisibleStyle(hwnd)) {
                win::UserClose(hwnd);
                closed = true;
            }
        }
        const auto windows = win::GetTopLevelWindows();
        // Looks again at what is still shown. If one of two windows refuses to close, staying is
        // true and the quit message is posted; if both go, closed is true and staying false, and
        // nothing is posted here.
        const bool staying = std::any_of(windows.begin(), windows.end(), IsVisibleStyle);
        // With no window shown yet (a message box at start-up) no close would end the loop.
        if (staying || !closed)
            win::PostQuitMessage(0);
    });
}

// Does nothing when no metrics can be read or they equal the ones in force, so windows hear only
// of real changes.
void QtHost::ReadScreen(bool announce) {
    const std::optional<win::ScreenMetrics> metrics = QtScreen::Read();
    if (!metrics || SameScreen(*metrics, win::GetScreenMetrics()))
        return;
    if (announce)
        Deliver([&] { win::UserDisplayChange(*metrics); });
    else
        win::SetScreenMetrics(*metrics);
}

// --- The loop --------------------------------------------------------------------------------

int QtHost::ShowMessageBox(win::HWND owner, std::string_view text, std::string_view caption,
                           win::UINT type) {
    AwaitFonts();
    // Without an owner the box stands over the active window, as the platform's does.
    QWidget* parent = owner ? Widget(owner) : QApplication::activeWindow();
    return ShowQtMessageBox(parent, text, caption, type);
}

// Handles Qt's events, waiting for one at most as long as the timeout; a timeout of zero or less
// takes only what is there already.
void QtHost::WaitForEvents(std::chrono::milliseconds timeout) {
    if (timeout.count() > 0) {
        QTimer wake;
        wake.setSingleShot(true);
        wake.setTimerType(Qt::PreciseTimer);
        // WaitForMoreEvents has no time limit of its own: this timer's event ends the wait if
        // nothing else does.
        wake.start(static_cast<int>(timeout.count()));
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    } else {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    PurgeGraveyard();
    ApplyTrackingLimits();
    // Last, because it may leave the function by an exception, and the two steps before it would
    // then be skipped.
    RethrowPending();
}

void QtHost::ApplyTrackingLimits() {
    // Cleared before the windows are asked, so that a change made by one of their handlers marks
    // the limits stale again.
    if (!std::exchange(limitsStale_, false))
        return;
    // Collected first, because the handlers called below may create or destroy windows and so
    // change mirrors_ during the loop.
    std::vector<win::HWND> forms;
    for (const auto& [hwnd, mirror] : mirrors_) {
        if (mirror->IsForm() && mirror->Widget() && IsVisibleStyle(hwnd))
            forms.push_back(hwnd);
    }
    bool retry = false;
    for (win::HWND hwnd : forms) {
        // Not inside one of its messages: its handler may be in the middle of a change.
        if (win::IsReceivingMessage(hwnd)) {
            retry = true;
            continue;
        }
        Deliver(
            [&] {
                const win::MINMAXINFO limits = win::QueryMinMaxInfo(hwnd);
                // Looked up only after the query, whose handler may have destroyed the window.
                if (QWidget* widget = Widget(hwnd)) {
                    ApplyingScope applying(applying_);
                    ApplyLimits(*widget, hwnd, limits);
                }
            },
            false);
    }
    // Keeps a mark set during the loop and adds the retry: with one of two forms busy, both are
    // asked again after the next round of events.
    limitsStale_ = limitsStale_ || retry;
}

void QtHost::RethrowPending() {
    // Waits until no delivery is running, and empties pending_ as it throws, so that the same
    // exception is thrown once.
    if (delivering_ == 0 && pending_)
        std::rethrow_exception(std::exchange(pending_, nullptr));
}

void QtHost::PurgeGraveyard() {
    // A widget may not go while one of its own events is being handled.
    if (delivering_ > 0)
        return;
    // Moved out first: widgets added to the graveyard while these are deleted go into a separate
    // list and do not disturb the loop.
    std::vector<QPointer<QObject>> dead = std::move(graveyard_);
    graveyard_.clear();
    // A parent deletes its children with it; their pointers are null by then.
    for (const QPointer<QObject>& object : dead)
        delete object.data();
}

} // namespace host
