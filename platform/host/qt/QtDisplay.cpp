#include "platform/host/qt/QtDisplay.h"

#include "platform/host/qt/QtFontEngineMatch.h"
#include "platform/win/Host.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <utility>

namespace host {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
int signalPipe[2] = {-1, -1};

extern "C" void OnSignal(int number) {
    const int saved = errno;
    const char byte = static_cast<char>(number);
    [[maybe_unused]] ssize_t written = write(signalPipe[1], &byte, 1);
    errno = saved;
}

QtMessageHandler previousHandler = nullptr;
std::string programName;
bool starting = false;
bool ending = false;
std::function<void()> lostAction;

// Qt's display plugins report that the connection to the display broke, and then end the
// process with exit(1).
bool ReportsLostDisplay(const QString& message) {
    return message.startsWith(QLatin1String("The X11 connection broke")) ||
           message.startsWith(QLatin1String("The Wayland connection broke"));
}

bool OnMainThread() {
    const QCoreApplication* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

void OnMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // Qt ends the program when it cannot open its display; say plainly what is missing first.
    if (starting && type == QtFatalMsg) {
        const char* display = std::getenv("DISPLAY");
        std::fprintf(stderr, "%s: cannot open the display \"%s\" (Qt: %s)\n", programName.c_str(),
                     display ? display : "", qPrintable(message.section('\n', 0, 0)));
        std::fflush(stderr);
        std::_Exit(1);
    }
    // The display went away (the session ended, the server died): the program's windows are
    // freed now, while Qt is whole, and the program ends; the exit handlers that would run
    // after Qt's own teardown find nothing left to free.
    if (!starting && !ending && ReportsLostDisplay(message) && OnMainThread()) {
        ending = true;
        std::fprintf(stderr, "%s: the display went away (Qt: %s); the program ends.\n",
                     programName.c_str(), qPrintable(message.section('\n', 0, 0)));
        std::fflush(stderr);
        if (lostAction)
            std::exchange(lostAction, nullptr)();
        std::exit(1);
    }
    if (previousHandler)
        previousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

bool Set(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

} // namespace

QtDisplay::QtDisplay(const char* programPath)
    : programPath_(programPath != nullptr ? programPath : "program") {
    argv_[0] = programPath_.data();
    if (!Set("QT_QPA_PLATFORM") && !Set("DISPLAY") && !Set("WAYLAND_DISPLAY")) {
        error_ = "there is no display to open the window on: neither DISPLAY nor WAYLAND_DISPLAY "
                 "is set. Start it in a desktop session, or on a virtual display "
                 "(xvfb-run -a <program>).";
        return;
    }
    if (!Set("QT_ENABLE_HIGHDPI_SCALING"))
        setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 1);
    programName = programPath_.substr(programPath_.find_last_of('/') + 1);
    starting = true;
    previousHandler = qInstallMessageHandler(OnMessage);
    MatchFontEnginesByFile();
    fonts_ = std::make_unique<QtFontLoading>();
    application_ = std::make_unique<QApplication>(argc_, argv_);
    fonts_->ApplicationMade();
    starting = false;
    QApplication::setQuitOnLastWindowClosed(false);
    host_ = std::make_unique<QtHost>(fonts_.get());
    previous_ = win::SetHost(host_.get());
    CatchSignals();
}

QtDisplay::~QtDisplay() {
    ReleaseSignals();
    lostAction = nullptr;
    if (application_)
        qInstallMessageHandler(previousHandler);
    if (host_)
        win::SetHost(previous_);
    host_.reset();
    fonts_.reset(); // Qt's font database may still be filling itself
    application_.reset();
}

std::string QtDisplay::Version() {
    return std::string("Qt ") + qVersion();
}

void QtDisplay::SetOnLost(std::function<void()> action) {
    lostAction = std::move(action);
}

void QtDisplay::SetProgramName(const std::string& name) {
    // Not the display name: Qt would append that to every window title.
    const QString qname = QString::fromStdString(name);
    QCoreApplication::setApplicationName(qname);
    QGuiApplication::setDesktopFileName(qname);
}

void QtDisplay::CatchSignals() {
    if (pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    signals_ = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(signals_.get(), &QSocketNotifier::activated, signals_.get(), [this] {
        char buffer[16];
        while (read(signalPipe[0], buffer, sizeof buffer) > 0) {
        }
        host_->EndSession();
    });
    struct sigaction action {};
    action.sa_handler = OnSignal;
    action.sa_flags = SA_RESETHAND | SA_RESTART; // a second signal ends the process at once
    sigemptyset(&action.sa_mask);
    for (int number : kSignals)
        sigaction(number, &action, nullptr);
}

void QtDisplay::ReleaseSignals() {
    if (!signals_)
        return;
    for (int number : kSignals)
        std::signal(number, SIG_DFL);
    signals_.reset();
    close(signalPipe[0]);
    close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

} // namespace host
