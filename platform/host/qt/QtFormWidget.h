#pragma once

#include "platform/win/Types.h"

#include <QWidget>

namespace host {

class QtHost;

// The widget of a top-level window: it shows the window's surface (what its device contexts
// drew) and reports to the host what the user does to it.
class QtFormWidget : public QWidget {
public:
    QtFormWidget(QtHost& host, win::HWND hwnd);
    // The window is gone; the widget reports nothing any more.
    void Detach() { hwnd_ = 0; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Keys reach the form only when none of its controls has the focus.
    bool OwnsKey() const;

    QtHost& host_;
    win::HWND hwnd_;
};

} // namespace host
