#include "session_bus.h"

#include <signal.h>

#include <chrono>
#include <fstream>

#include "wait_for.h"

PrivateSessionBus::PrivateSessionBus() {
    const std::string config = dir_.file("session.conf");
    std::ofstream(config) << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                             " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                             "<busconfig>\n"
                             "  <type>session</type>\n"
                             "  <listen>unix:dir="
                          << dir_.path()
                          << "</listen>\n"
                             "  <auth>EXTERNAL</auth>\n"
                             "  <policy context=\"default\">\n"
                             "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                             "    <allow eavesdrop=\"true\"/>\n"
                             "    <allow own=\"*\"/>\n"
                             "  </policy>\n"
                             "</busconfig>\n";
    ChildProcess::Options options;
    options.argv = {"dbus-daemon", "--config-file=" + config, "--nofork", "--nopidfile", "--print-address=1"};
    options.outputFolder = dir_.path();
    options.tag = "dbus-daemon";
    daemon_ = std::make_unique<ChildProcess>(options);
    // The address is the first line the daemon prints, once it listens.
    std::string printed;
    WaitFor([&] {
        printed = daemon_->output();
        return printed.find('\n') != std::string::npos || !daemon_->running();
    });
    if (printed.find('\n') != std::string::npos) address_ = printed.substr(0, printed.find('\n'));
}

void PrivateSessionBus::freeze() { daemon_->signal(SIGSTOP); }

void PrivateSessionBus::resume() { daemon_->signal(SIGCONT); }

PrivateSessionBus::~PrivateSessionBus() {
    daemon_->signal(SIGCONT);  // a frozen daemon hears SIGTERM only once it runs
    daemon_->signal(SIGTERM);
    daemon_->waitForExit(std::chrono::seconds(5));  // then killed, if it still runs
}
