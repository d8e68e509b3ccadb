#pragma once

#include <QObject>

namespace host {

class QtHost;

// Watches the native controls (edits, buttons, plain child windows) for the user's keys, focus
// and mouse, and reports them to the host; the controls still handle every event themselves.
class QtInputFilter : public QObject {
public:
    explicit QtInputFilter(QtHost& host) : host_(host) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QtHost& host_;
};

} // namespace host
