/*
 * Copies the window system's record of a window onto its Qt widget, one way and mostly only where
 * the two differ, so that repeated calls cause little Qt work. Apply sends a top-level window
 * through ApplyTopLevel, which reports what changed and what was asked of a window manager, and
 * the other kinds through ApplyChild, which reports nothing. The client size, font and image last
 * taken over are remembered between calls, and new values are compared with these rather than with
 * the widget.
 */
#include "platform/host/qt/QtWindowMirror.h"

#include "platform/host/qt/QtEditTextFit.h"
#include "platform/host/qt/QtFonts.h"
#include "platform/win/DeviceContext.h"
#include "platform/win/Geometry.h"
#include "platform/win/Window.h"

#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QToolButton>

#include <limits>
#include <string>

namespace host {

namespace {

// The window system's bounds stand, even where the widget's size limits are still those of
// the screen before (the host updates them after the window's messages).
void SetTopLevelGeometry(QWidget& widget, const QRect& client) {
    // Qt clamps a geometry to the widget's size limits, so a limit that excludes the new size is
    // widened first. A minimum of 800x600 and a client area of 640x700 give a minimum of 640x600.
    const QSize least = widget.minimumSize().boundedTo(client.size());
    const QSize most = widget.maximumSize().expandedTo(client.size());
    if (least != widget.minimumSize())
        widget.setMinimumSize(least);
    if (most != widget.maximumSize())
        widget.setMaximumSize(most);
    widget.setGeometry(client);
}

} // namespace

QImage ImageOf(const win::PixelBuffer& pixels) {
    QImage image(pixels.width, pixels.height, QImage::Format_ARGB32);
    for (int y = 0; y < pixels.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < pixels.width; ++x)
            line[x] = pixels.At(x, y);
    }
    return image;
}

bool IsVisibleStyle(win::HWND hwnd) {
    return (win::GetWindowStyle(hwnd) & win::WS_VISIBLE) != 0;
}

QRect ClientOnScreen(win::HWND hwnd) {
    const win::RECT bounds = win::GetWindowBounds(hwnd);
    // The origin is an offset from the window's top-left corner: bounds at 100,50 and an origin of
    // 4,30 put the client area at 104,80.
    const win::POINT origin = win::GetClientOrigin(hwnd);
    win::RECT client;
    win::GetClientRect(hwnd, &client);
    return {bounds.left + origin.x, bounds.top + origin.y, client.right, client.bottom};
}

QtWindowMirror::QtWindowMirror(win::HWND hwnd, Kind kind, QWidget* widget)
    : hwnd_(hwnd), kind_(kind), widget_(widget) {}

QtWindowMirror::Kind QtWindowMirror::KindOf(win::HWND hwnd) {
    // Either a parent or the child style is enough to have the window judged by its class instead.
    if (win::GetParent(hwnd) == 0 && !(win::GetWindowStyle(hwnd) & win::WS_CHILD))
        return Kind::Form;
    const std::string real = win::RealGetWindowClass(hwnd);
    if (real == "EDIT")
        return Kind::Edit;
    if (real == "BUTTON")
        return Kind::Button;
    return Kind::Plain;
}

QtWindowMirror::Changes QtWindowMirror::Apply(QtFonts& fonts,
                                              const QtWindowManager::Placement* managed) {
    // The QPointer turns null once Qt has destroyed the widget.
    if (!widget_)
        return {};
    if (IsForm())
        return ApplyTopLevel(managed);
    ApplyChild(fonts);
    return {};
}

QtWindowMirror::Changes QtWindowMirror::ApplyTopLevel(const QtWindowManager::Placement* managed) {
    Changes changes;
    QWidget* widget = widget_;
    const QString title = QString::fromStdString(win::GetWindowText(hwnd_));
    if (widget->windowTitle() != title)
        widget->setWindowTitle(title);
    if (widget->isEnabled() != win::IsWindowEnabled(hwnd_))
        widget->setEnabled(win::IsWindowEnabled(hwnd_));
    const bool iconic = win::IsIconic(hwnd_);
    const bool zoomed = win::IsZoomed(hwnd_);
    // The request starts from what the window manager has, so asking for new bounds keeps its
    // state and asking for a new state keeps its bounds.
    QtWindowManager::Placement asked = managed ? *managed : QtWindowManager::Placement{};
    // A minimised window's bounds are not applied and client_ keeps its value, so restoring to the
    // same size reports no resize.
    if (!iconic) {
        const QRect client = ClientOnScreen(hwnd_);
        if (!managed) {
            if (widget->geometry() != client)
                SetTopLevelGeometry(*widget, client);
        } else if (!zoomed && managed->client != client) {
            SetTopLevelGeometry(*widget, client);
            asked.client = client;
            changes.requested = asked;
        }
        // Checked even when no bounds were asked for, since a maximised window changes size too.
        // From -1,-1 the first pass merely records, say, 800x600; a later 1024x768 is reported.
        if (client_ != win::SIZE{client.width(), client.height()}) {
            changes.resized = client_.cx >= 0; // not the first size it gets
            client_ = {client.width(), client.height()};
        }
    }
    constexpr Qt::WindowStates kShowStates =
        Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
    const Qt::WindowStates state = zoomed   ? Qt::WindowStates(Qt::WindowMaximized)
                                   : iconic ? Qt::WindowStates(Qt::WindowMinimized)
                                            : Qt::WindowStates(Qt::WindowNoState);
    if (IsVisibleStyle(hwnd_)) {
        const bool stateDiffers = managed
                                      ? managed->maximized != zoomed || managed->minimized != iconic
                                      : (widget->windowState() & kShowStates) != state;
        if (stateDiffers) {
            // Flags other than the three show states, such as Qt::WindowActive, are carried over.
            widget->setWindowState((widget->windowState() & ~kShowStates) | state);
            changes.stateChanged = true;
            asked.maximized = zoomed;
            asked.minimized = iconic;
            changes.requested = asked;
        }
        // Shown after its state is set, so that the window first appears in that state.
        if (!widget->isVisible())
            widget->show();
    } else if (widget->isVisible()) {
        widget->hide();
    }
    // A state change fills in the request even without a window manager, from a default placement
    // that describes nothing real, so it is dropped here.
    if (!managed)
        changes.requested.reset();
    return changes;
}

void QtWindowMirror::ApplyChild(QtFonts& fonts) {
    QWidget* widget = widget_;
    const win::RECT bounds = win::GetWindowBounds(hwnd_);
    const QRect place(bounds.left, bounds.top, bounds.Width(), bounds.Height());
    if (widget->geometry() != place)
        widget->setGeometry(place);
    if (widget->isEnabled() != win::IsWindowEnabled(hwnd_))
        widget->setEnabled(win::IsWindowEnabled(hwnd_));
    // The Qt font is looked up only when the window's font changes, and this happens even while
    // the window cannot be seen; just setting it on the widget waits.
    if (const std::optional<win::LogFont> font = win::GetWindowFont(hwnd_); font && font != font_) {
        font_ = font;
        qfont_ = fonts.Font(*font);
    }
    const QString text = QString::fromStdString(win::GetWindowText(hwnd_));
    auto* edit = qobject_cast<QLineEdit*>(widget);
    // Until the window can be seen its widget keeps the font it has: a form sets its fonts on
    // the way to its first frame (read at the design size, then scaled), and every size a
    // widget is given costs a font engine. The host applies what is held back before the
    // window's widget is shown.
    if (font_ && win::IsWindowVisible(hwnd_)) {
        // An edit's font depends on its text as well, so it is worked out on each pass. The new
        // text is handed over because the widget still holds the old one.
        const QFont shown = edit ? FittedEditFont(*edit, qfont_, text) : qfont_;
        if (widget->font() != shown)
            widget->setFont(shown);
    }
    if (edit) {
        // Qt caps a line edit at 32767 characters unless told otherwise.
        const int limit = win::GetWindowTextLimit(hwnd_);
        const int maxLength = limit > 0 ? limit : std::numeric_limits<int>::max();
        // The limit must come before the text, since a QLineEdit cuts text to its maximum length:
        // 40000 characters under the default cap would lose 7233.
        if (edit->maxLength() != maxLength)
            edit->setMaxLength(maxLength);
        // Equal text is left alone, otherwise each pass would throw the user's caret back to the
        // start.
        if (edit->text() != text) {
            edit->setText(text);
            // A text set by the program shows from its first character, as the platform's
            // edit does; Qt would leave the caret at the end and scroll the start away.
            edit->setCursorPosition(0);
        }
    } else if (auto* button = qobject_cast<QToolButton*>(widget)) {
        if (button->text() != text) {
            button->setText(text);
            button->setToolButtonStyle(text.isEmpty() ? Qt::ToolButtonIconOnly
                                                      : Qt::ToolButtonTextBesideIcon);
        }
        // Without an image from the window system the present icon stays. An empty buffer after a
        // filled one gives a null QImage, which clears the icon.
        if (const win::PixelBuffer* image = win::GetWindowImage(hwnd_); image && *image != image_) {
            image_ = *image;
            const QImage icon = ImageOf(*image);
            button->setIcon(icon.isNull() ? QIcon() : QIcon(QPixmap::fromImage(icon)));
            button->setIconSize(icon.size());
        }
    }
    const bool visible = IsVisibleStyle(hwnd_);
    // isHidden() concerns the widget's own setting, while isVisible() is also false under a hidden
    // parent and would cause a needless call on each pass there.
    if (widget->isHidden() == visible)
        widget->setVisible(visible);
}

} // namespace host
