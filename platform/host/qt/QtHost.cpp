#include "platform/host/qt/QtHost.h"

#include "platform/host/qt/QtFormWidget.h"
#include "platform/host/qt/QtInputFilter.h"
#include "platform/host/qt/QtKeys.h"
#include "platform/win/DeviceContext.h"
#include "platform/win/Focus.h"
#include "platform/win/Geometry.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/ScreenMetrics.h"
#include "platform/win/UserInput.h"
#include "platform/win/Window.h"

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
#include <QScreen>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <utility>

namespace host {

struct QtHost::Mirror {
    win::HWND hwnd = 0;
    Kind kind = Kind::Plain;
    QPointer<QWidget> widget;
    QPointer<QTimer> settle; // ends a burst of user resizes or moves (top-level windows)
    // A show or state change was just made: the geometry that the platform reports for a
    // while after it is its echo, not the user's drag.
    bool echo = false;
    int frames = 0;
    win::SIZE client{-1, -1}; // the client size last applied
    std::optional<win::LogFont> font;
    win::PixelBuffer image;
};

namespace {

// Counts a scope in which the host changes widgets itself, so that their events are not taken
// for the user's.
class ApplyingScope {
public:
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

bool IsVisibleStyle(win::HWND hwnd) {
    return (win::GetWindowStyle(hwnd) & win::WS_VISIBLE) != 0;
}

// The client area of a top-level window on the screen.
QRect ClientOnScreen(win::HWND hwnd) {
    const win::RECT bounds = win::GetWindowBounds(hwnd);
    const win::POINT origin = win::GetClientOrigin(hwnd);
    win::RECT client;
    win::GetClientRect(hwnd, &client);
    return {bounds.left + origin.x, bounds.top + origin.y, client.right, client.bottom};
}

QImage ImageOf(const win::PixelBuffer& pixels) {
    QImage image(pixels.width, pixels.height, QImage::Format_ARGB32);
    for (int y = 0; y < pixels.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < pixels.width; ++x)
            line[x] = pixels.At(x, y);
    }
    return image;
}

QSize ClientSizeOf(win::POINT outer, win::SIZE frame) {
    return {std::clamp(outer.x - frame.cx, 0, QWIDGETSIZE_MAX),
            std::clamp(outer.y - frame.cy, 0, QWIDGETSIZE_MAX)};
}

// The tracking limits of a window's outer bounds as the widget's client size limits. The
// window system's current size stays within them, so that Qt never changes it on its own.
void ApplyLimits(QWidget& widget, win::HWND hwnd, const win::MINMAXINFO& limits) {
    const win::SIZE frame = win::GetFrameSize(hwnd);
    const QSize minimum = ClientSizeOf(limits.ptMinTrackSize, frame).boundedTo(widget.size());
    const QSize maximum = ClientSizeOf(limits.ptMaxTrackSize, frame).expandedTo(widget.size());
    if (widget.minimumSize() != minimum)
        widget.setMinimumSize(minimum);
    if (widget.maximumSize() != maximum)
        widget.setMaximumSize(maximum);
}

bool SameScreen(const win::ScreenMetrics& a, const win::ScreenMetrics& b) {
    return a.screenWidth == b.screenWidth && a.screenHeight == b.screenHeight &&
           a.workArea == b.workArea && a.pixelsPerInch == b.pixelsPerInch;
}

} // namespace

QtHost::QtHost()
    : context_(std::make_unique<QObject>()), filter_(std::make_unique<QtInputFilter>(*this)) {
    ReadScreen(false);
    auto watch = [this](QScreen* screen) {
        if (!screen)
            return;
        auto changed = [this] { ReadScreen(true); };
        QObject::connect(screen, &QScreen::geometryChanged, context_.get(), changed);
        QObject::connect(screen, &QScreen::availableGeometryChanged, context_.get(), changed);
        QObject::connect(screen, &QScreen::logicalDotsPerInchChanged, context_.get(), changed);
    };
    watch(QGuiApplication::primaryScreen());
    QObject::connect(qGuiApp, &QGuiApplication::primaryScreenChanged, context_.get(),
                     [this, watch](QScreen* screen) {
                         watch(screen);
                         ReadScreen(true);
                     });
}

QtHost::~QtHost() {
    for (auto& [hwnd, mirror] : mirrors_) {
        if (auto* form = dynamic_cast<QtFormWidget*>(mirror->widget.data()))
            form->Detach();
        if (mirror->widget)
            graveyard_.emplace_back(mirror->widget.data());
        if (mirror->settle)
            graveyard_.emplace_back(mirror->settle.data());
    }
    mirrors_.clear();
    delivering_ = 0;
    PurgeGraveyard();
}

QtHost::Mirror* QtHost::Find(win::HWND hwnd) const {
    auto it = mirrors_.find(hwnd);
    return it == mirrors_.end() ? nullptr : it->second.get();
}

QWidget* QtHost::Widget(win::HWND hwnd) const {
    const Mirror* mirror = Find(hwnd);
    return mirror ? mirror->widget.data() : nullptr;
}

win::HWND QtHost::WindowOf(const QWidget* widget) const {
    for (const auto& [hwnd, mirror] : mirrors_) {
        if (mirror->widget == widget)
            return hwnd;
    }
    return 0;
}

int QtHost::FramesShown(win::HWND hwnd) const {
    const Mirror* mirror = Find(hwnd);
    return mirror ? mirror->frames : 0;
}

// --- The window system's changes, mirrored ---------------------------------------------------

void QtHost::WindowCreated(win::HWND hwnd) {
    ApplyingScope applying(applying_);
    auto mirror = std::make_unique<Mirror>();
    mirror->hwnd = hwnd;
    const win::HWND parent = win::GetParent(hwnd);
    if (parent == 0 && !(win::GetWindowStyle(hwnd) & win::WS_CHILD)) {
        mirror->kind = Kind::Form;
        auto* form = new QtFormWidget(*this, hwnd);
        if (!(win::GetWindowStyle(hwnd) & win::WS_CAPTION))
            form->setWindowFlag(Qt::FramelessWindowHint);
        mirror->widget = form;
        mirror->settle = new QTimer(context_.get());
        mirror->settle->setSingleShot(true);
        QObject::connect(mirror->settle, &QTimer::timeout, context_.get(),
                         [this, hwnd] { Settled(hwnd); });
    } else {
        QWidget* parentWidget = Widget(parent);
        if (!parentWidget)
            return; // a child of a window that has no widget has none either
        const std::string real = win::RealGetWindowClass(hwnd);
        if (real == "EDIT") {
            mirror->kind = Kind::Edit;
            auto* edit = new QLineEdit(parentWidget);
            QObject::connect(edit, &QLineEdit::textEdited, context_.get(),
                             [this, hwnd](const QString& text) { UserEdits(hwnd, text); });
            mirror->widget = edit;
        } else if (real == "BUTTON") {
            mirror->kind = Kind::Button;
            auto* button = new QToolButton(parentWidget);
            button->setFocusPolicy(Qt::StrongFocus);
            button->setToolButtonStyle(Qt::ToolButtonIconOnly);
            QObject::connect(button, &QToolButton::clicked, context_.get(),
                             [this, hwnd] { UserClicks(hwnd); });
            mirror->widget = button;
        } else {
            mirror->kind = Kind::Plain;
            mirror->widget = new QWidget(parentWidget);
        }
        mirror->widget->setVisible(false);
        mirror->widget->setMouseTracking(true); // every move asks for the cursor
        mirror->widget->installEventFilter(filter_.get());
    }
    Mirror& added = *mirrors_.emplace(hwnd, std::move(mirror)).first->second;
    Apply(added);
}

void QtHost::WindowDestroyed(win::HWND hwnd) {
    auto it = mirrors_.find(hwnd);
    if (it == mirrors_.end())
        return;
    std::unique_ptr<Mirror> mirror = std::move(it->second);
    mirrors_.erase(it);
    dirty_.erase(hwnd);
    ApplyingScope applying(applying_);
    if (QWidget* widget = mirror->widget) {
        if (auto* form = dynamic_cast<QtFormWidget*>(widget))
            form->Detach();
        widget->removeEventFilter(filter_.get());
        QObject::disconnect(widget, nullptr, context_.get(), nullptr);
        widget->hide();
        graveyard_.emplace_back(widget);
    }
    if (QTimer* settle = mirror->settle) {
        settle->stop();
        QObject::disconnect(settle, nullptr, context_.get(), nullptr);
        graveyard_.emplace_back(settle);
    }
    PurgeGraveyard();
}

void QtHost::WindowChanged(win::HWND hwnd) {
    Mirror* mirror = Find(hwnd);
    if (!mirror)
        return;
    if (mirror->kind == Kind::Form)
        limitsStale_ = true;
    Apply(*mirror);
}

void QtHost::Apply(Mirror& mirror) {
    if (!mirror.widget)
        return;
    ApplyingScope applying(applying_);
    if (mirror.kind == Kind::Form)
        ApplyTopLevel(mirror);
    else
        ApplyChild(mirror);
}

void QtHost::ApplyTopLevel(Mirror& mirror) {
    const win::HWND hwnd = mirror.hwnd;
    QWidget* widget = mirror.widget;
    const QString title = QString::fromStdString(win::GetWindowText(hwnd));
    if (widget->windowTitle() != title)
        widget->setWindowTitle(title);
    if (widget->isEnabled() != win::IsWindowEnabled(hwnd))
        widget->setEnabled(win::IsWindowEnabled(hwnd));
    const bool iconic = win::IsIconic(hwnd);
    const bool zoomed = win::IsZoomed(hwnd);
    if (!iconic) {
        // The window system's bounds, also while maximised: it computes those itself, so that
        // maximising works without a window manager.
        const QRect client = ClientOnScreen(hwnd);
        if (widget->geometry() != client)
            widget->setGeometry(client);
        if (mirror.client != win::SIZE{client.width(), client.height()}) {
            const bool resized = mirror.client.cx >= 0; // not the first size it gets
            mirror.client = {client.width(), client.height()};
            if (resized)
                InvalidateWindow(hwnd);
        }
    }
    constexpr Qt::WindowStates kShowStates =
        Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
    const Qt::WindowStates state = zoomed   ? Qt::WindowStates(Qt::WindowMaximized)
                                   : iconic ? Qt::WindowStates(Qt::WindowMinimized)
                                            : Qt::WindowStates(Qt::WindowNoState);
    if (IsVisibleStyle(hwnd)) {
        bool changed = false;
        if ((widget->windowState() & kShowStates) != state) {
            widget->setWindowState((widget->windowState() & ~kShowStates) | state);
            changed = true;
        }
        if (!widget->isVisible()) {
            widget->show();
            changed = true;
        }
        if (changed)
            ExpectEcho(mirror);
    } else if (widget->isVisible()) {
        widget->hide();
    }
}

void QtHost::ApplyChild(Mirror& mirror) {
    const win::HWND hwnd = mirror.hwnd;
    QWidget* widget = mirror.widget;
    const win::RECT bounds = win::GetWindowBounds(hwnd);
    const QRect place(bounds.left, bounds.top, bounds.Width(), bounds.Height());
    if (widget->geometry() != place)
        widget->setGeometry(place);
    if (widget->isEnabled() != win::IsWindowEnabled(hwnd))
        widget->setEnabled(win::IsWindowEnabled(hwnd));
    if (const std::optional<win::LogFont> font = win::GetWindowFont(hwnd);
        font && font != mirror.font) {
        mirror.font = font;
        widget->setFont(fonts_.Font(*font));
    }
    const QString text = QString::fromStdString(win::GetWindowText(hwnd));
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        if (edit->text() != text)
            edit->setText(text);
    } else if (auto* button = qobject_cast<QToolButton*>(widget)) {
        if (button->text() != text) {
            button->setText(text);
            button->setToolButtonStyle(text.isEmpty() ? Qt::ToolButtonIconOnly
                                                      : Qt::ToolButtonTextBesideIcon);
        }
        if (const win::PixelBuffer* image = win::GetWindowImage(hwnd);
            image && *image != mirror.image) {
            mirror.image = *image;
            const QImage icon = ImageOf(*image);
            button->setIcon(icon.isNull() ? QIcon() : QIcon(QPixmap::fromImage(icon)));
            button->setIconSize(icon.size());
        }
    }
    const bool visible = IsVisibleStyle(hwnd);
    if (widget->isHidden() == visible)
        widget->setVisible(visible);
}

void QtHost::FocusChanged(win::HWND) {
    ApplyFocus();
}

void QtHost::ApplyFocus() {
    const win::HWND focus = win::GetFocus();
    Mirror* mirror = Find(focus);
    if (!mirror || !mirror->widget || mirror->kind == Kind::Form)
        return;
    ApplyingScope applying(applying_);
    QWidget* window = mirror->widget->window();
    if (win::GetActiveWindow() == WindowOf(window) && !window->isActiveWindow() &&
        window->isVisible())
        window->activateWindow();
    if (!mirror->widget->hasFocus())
        mirror->widget->setFocus(Qt::OtherFocusReason);
}

// --- Painting --------------------------------------------------------------------------------

void QtHost::InvalidateWindow(win::HWND hwnd) {
    if (!Find(hwnd))
        return;
    dirty_.insert(hwnd);
    ScheduleRepaint();
}

// A window that paints through the window system needs no second paint; native widgets still
// get their update.
void QtHost::WindowValidated(win::HWND hwnd) {
    if (const Mirror* mirror = Find(hwnd);
        mirror && (mirror->kind == Kind::Form || mirror->kind == Kind::Plain))
        dirty_.erase(hwnd);
}

void QtHost::ScheduleRepaint() {
    if (repaintScheduled_)
        return;
    repaintScheduled_ = true;
    QTimer::singleShot(0, context_.get(), [this] { Deliver([this] { RepaintDirty(); }, false); });
}

void QtHost::RepaintDirty() {
    repaintScheduled_ = false;
    const std::set<win::HWND> dirty = std::exchange(dirty_, {});
    for (win::HWND hwnd : dirty) {
        Mirror* mirror = Find(hwnd);
        if (!mirror || !mirror->widget)
            continue;
        if (mirror->kind == Kind::Form || mirror->kind == Kind::Plain) {
            if (win::IsWindowVisible(hwnd))
                win::UpdateWindow(hwnd); // its device context tells WindowPainted
        } else {
            mirror->widget->update();
        }
    }
}

void QtHost::WindowPainted(win::HWND hwnd) {
    if (Mirror* mirror = Find(hwnd); mirror && mirror->widget)
        mirror->widget->update();
}

void QtHost::FramePainted(win::HWND hwnd) {
    if (Mirror* mirror = Find(hwnd))
        ++mirror->frames;
}

win::SIZE QtHost::TextExtent(const win::LogFont& font, std::string_view text) {
    const QFontMetrics metrics(fonts_.Font(font));
    const QString line = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return {metrics.horizontalAdvance(line), metrics.height()};
}

void QtHost::DrawText(win::PixelBuffer& target, const win::RECT& clip, win::POINT origin,
                      const win::LogFont& font, std::string_view text, std::uint32_t colour) {
    if (target.width <= 0 || target.height <= 0 || clip.right <= clip.left ||
        clip.bottom <= clip.top)
        return;
    QImage image(reinterpret_cast<uchar*>(target.pixels.data()), target.width, target.height,
                 target.width * 4, QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.setClipRect(QRect(clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top));
    const QFont qfont = fonts_.Font(font);
    painter.setFont(qfont);
    painter.setPen(QColor::fromRgba(colour));
    const QString line = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    painter.drawText(QPoint(origin.x, origin.y + QFontMetrics(qfont).ascent()), line);
}

// --- The user's gestures ---------------------------------------------------------------------

template <class F> void QtHost::Deliver(F&& action, bool mayChangeLimits) {
    limitsStale_ = limitsStale_ || mayChangeLimits;
    ++delivering_;
    try {
        action();
    } catch (...) {
        if (!pending_)
            pending_ = std::current_exception();
    }
    --delivering_;
}

void QtHost::UserGeometry(win::HWND hwnd) {
    Mirror* mirror = Find(hwnd);
    if (Applying() || !mirror || mirror->kind != Kind::Form || !mirror->widget)
        return;
    // While minimised or maximised, and while hidden, the window system keeps its bounds.
    if (win::IsIconic(hwnd) || win::IsZoomed(hwnd) || !IsVisibleStyle(hwnd))
        return;
    const QRect now = mirror->widget->geometry();
    if (now == ClientOnScreen(hwnd))
        return;
    if (mirror->echo) {
        ExpectEcho(*mirror); // the platform still settles; the window system's bounds follow
        return;
    }
    const win::POINT origin = win::GetClientOrigin(hwnd);
    const win::SIZE frame = win::GetFrameSize(hwnd);
    const int left = now.x() - origin.x;
    const int top = now.y() - origin.y;
    const win::RECT outer{left, top, left + now.width() + frame.cx, top + now.height() + frame.cy};
    Deliver([&] {
        const bool dragging = win::UserDraggedTo(hwnd, outer);
        if (Mirror* again = Find(hwnd)) {
            Apply(*again); // the window system's answer: it may have limited or refused it
            if (dragging && again->settle)
                again->settle->start(static_cast<int>(settleTime_.count()));
        }
    });
}

void QtHost::ExpectEcho(Mirror& mirror) {
    mirror.echo = true;
    if (mirror.settle)
        mirror.settle->start(static_cast<int>(settleTime_.count()));
}

void QtHost::Settled(win::HWND hwnd) {
    Mirror* mirror = Find(hwnd);
    if (!mirror)
        return;
    if (mirror->echo) {
        mirror->echo = false;
        Apply(*mirror); // back to the window system's bounds, whatever the platform made
    }
    if (win::UserDragCommand(hwnd) != 0)
        Deliver([&] { win::UserEndDrag(hwnd); });
}

void QtHost::UserWindowState(win::HWND hwnd) {
    Mirror* mirror = Find(hwnd);
    if (Applying() || !mirror || !mirror->widget)
        return;
    const Qt::WindowStates state = mirror->widget->windowState();
    const bool minimized = state.testFlag(Qt::WindowMinimized);
    const bool maximized =
        !minimized && (state.testFlag(Qt::WindowMaximized) || state.testFlag(Qt::WindowFullScreen));
    if (minimized == win::IsIconic(hwnd) && maximized == win::IsZoomed(hwnd))
        return;
    if (mirror->echo) {
        ExpectEcho(*mirror); // the platform still settles a change the host made
        return;
    }
    Deliver([&] {
        if (minimized)
            win::UserMinimize(hwnd);
        else if (maximized)
            win::UserMaximize(hwnd);
        else
            win::UserRestore(hwnd);
        if (Mirror* again = Find(hwnd)) {
            Apply(*again);
            ExpectEcho(*again);
        }
    });
}

void QtHost::UserActivation(win::HWND hwnd, bool active) {
    if (Applying() || !Find(hwnd))
        return;
    const bool isActive = win::GetActiveWindow() == hwnd;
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
        if (Mirror* again = Find(hwnd))
            Apply(*again);
    });
}

void QtHost::UserKey(win::HWND hwnd, const QKeyEvent& event) {
    if (Applying())
        return;
    const bool press = event.type() == QEvent::KeyPress;
    if (!press && event.isAutoRepeat())
        return; // a held key repeats its press only, as on the platform
    const win::WORD key = VirtualKeyOf(event);
    if (key == 0)
        return;
    const win::Modifiers modifiers = ModifiersOf(event.modifiers());
    Deliver([&] {
        if (press)
            win::UserKeyDown(hwnd, key, modifiers);
        else
            win::UserKeyUp(hwnd, key, modifiers);
    });
}

void QtHost::UserMouse(win::HWND hwnd, const QMouseEvent& event) {
    if (Applying())
        return;
    const QPoint at = event.position().toPoint();
    const win::POINT client{at.x(), at.y()};
    const win::Modifiers modifiers = ModifiersOf(event.modifiers());
    const bool right = event.button() == Qt::RightButton;
    Deliver([&] {
        switch (event.type()) {
        case QEvent::MouseMove: {
            win::WPARAM buttons = 0;
            if (event.buttons().testFlag(Qt::LeftButton))
                buttons |= win::MK_LBUTTON;
            if (event.buttons().testFlag(Qt::RightButton))
                buttons |= win::MK_RBUTTON;
            win::UserMouseMove(hwnd, client, modifiers, buttons);
            break;
        }
        case QEvent::MouseButtonPress:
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
    Deliver([&] {
        win::UserEditText(hwnd, text.toStdString());
        if (Mirror* again = Find(hwnd))
            Apply(*again);
    });
}

void QtHost::EndSession() {
    Deliver([] {
        for (win::HWND hwnd : win::GetTopLevelWindows()) {
            if (win::IsWindow(hwnd) && IsVisibleStyle(hwnd))
                win::UserClose(hwnd);
        }
        for (win::HWND hwnd : win::GetTopLevelWindows()) {
            if (IsVisibleStyle(hwnd)) {
                win::PostQuitMessage(0);
                break;
            }
        }
    });
}

void QtHost::ReadScreen(bool announce) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    win::ScreenMetrics metrics = win::GetScreenMetrics();
    const QRect geometry = screen->geometry();
    const QRect available = screen->availableGeometry();
    metrics.screenWidth = geometry.width();
    metrics.screenHeight = geometry.height();
    metrics.workArea = {available.left(), available.top(), available.left() + available.width(),
                        available.top() + available.height()};
    metrics.pixelsPerInch = static_cast<int>(std::lround(screen->logicalDotsPerInchY()));
    if (SameScreen(metrics, win::GetScreenMetrics()))
        return;
    if (announce)
        Deliver([&] { win::UserDisplayChange(metrics); });
    else
        win::SetScreenMetrics(metrics);
}

// --- The loop --------------------------------------------------------------------------------

void QtHost::WaitForEvents(std::chrono::milliseconds timeout) {
    if (timeout.count() > 0) {
        QTimer wake;
        wake.setSingleShot(true);
        wake.setTimerType(Qt::PreciseTimer);
        wake.start(static_cast<int>(timeout.count()));
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    } else {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    PurgeGraveyard();
    ApplyTrackingLimits();
    RethrowPending();
}

void QtHost::ApplyTrackingLimits() {
    if (!std::exchange(limitsStale_, false))
        return;
    std::vector<win::HWND> forms;
    for (const auto& [hwnd, mirror] : mirrors_) {
        if (mirror->kind == Kind::Form && mirror->widget && IsVisibleStyle(hwnd))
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
                if (Mirror* mirror = Find(hwnd); mirror && mirror->widget) {
                    ApplyingScope applying(applying_);
                    ApplyLimits(*mirror->widget, hwnd, limits);
                }
            },
            false);
    }
    limitsStale_ = limitsStale_ || retry;
}

void QtHost::RethrowPending() {
    if (delivering_ == 0 && pending_)
        std::rethrow_exception(std::exchange(pending_, nullptr));
}

void QtHost::PurgeGraveyard() {
    // A widget may not go while one of its own events is being handled.
    if (delivering_ > 0)
        return;
    std::vector<QPointer<QObject>> dead = std::move(graveyard_);
    graveyard_.clear();
    // A parent deletes its children with it; their pointers are null by then.
    for (const QPointer<QObject>& object : dead)
        delete object.data();
}

} // namespace host
