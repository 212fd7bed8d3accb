// A stand-in for the desktop's idle-inhibition service on a test's own session bus. It takes the names
// given (org.freedesktop.ScreenSaver, org.gnome.SessionManager, or both) and writes down every call:
//   kel6_fake_idle_service RECORD freedesktop|gnome...
// RECORD gets "ready" once the names are taken, then one line per call: the method and its arguments
// separated by blanks. Inhibit answers 4201 (freedesktop) or 77 (GNOME).
#include <QCoreApplication>
#include <QDBusConnection>
#include <QFile>
#include <QObject>
#include <QString>
#include <cstdio>

class CallRecord {
public:
    explicit CallRecord(const QString& path) : file_(path) { file_.open(QIODevice::WriteOnly | QIODevice::Append); }
    void line(const QString& text) {
        file_.write((text + "\n").toUtf8());
        file_.flush();
    }

private:
    QFile file_;
};

class FreedesktopScreenSaver : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    explicit FreedesktopScreenSaver(CallRecord& record) : record_(record) {}
public slots:
    uint Inhibit(const QString& application, const QString& reason) {
        record_.line("Inhibit " + application + " " + reason);
        return 4201;
    }
    void UnInhibit(uint cookie) { record_.line("UnInhibit " + QString::number(cookie)); }

private:
    CallRecord& record_;
};

class GnomeSessionManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.gnome.SessionManager")
public:
    explicit GnomeSessionManager(CallRecord& record) : record_(record) {}
public slots:
    uint Inhibit(const QString& application, uint toplevel, const QString& reason, uint flags) {
        record_.line("Inhibit " + application + " " + QString::number(toplevel) + " " + QString::number(flags) + " " +
                     reason);
        return 77;
    }
    void Uninhibit(uint cookie) { record_.line("Uninhibit " + QString::number(cookie)); }

private:
    CallRecord& record_;
};

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: kel6_fake_idle_service RECORD freedesktop|gnome...\n");
        return 2;
    }
    CallRecord record(QString::fromLocal8Bit(argv[1]));
    QDBusConnection bus = QDBusConnection::sessionBus();
    FreedesktopScreenSaver freedesktop(record);
    GnomeSessionManager gnome(record);
    for (int i = 2; i < argc; ++i) {
        const QString which = QString::fromLocal8Bit(argv[i]);
        bool ok = false;
        if (which == "freedesktop") {
            ok = bus.registerObject("/org/freedesktop/ScreenSaver", &freedesktop, QDBusConnection::ExportAllSlots) &&
                 bus.registerService("org.freedesktop.ScreenSaver");
        } else if (which == "gnome") {
            ok = bus.registerObject("/org/gnome/SessionManager", &gnome, QDBusConnection::ExportAllSlots) &&
                 bus.registerService("org.gnome.SessionManager");
        }
        if (!ok) {
            std::fprintf(stderr, "kel6_fake_idle_service: cannot serve %s\n", argv[i]);
            return 1;
        }
    }
    record.line("ready");
    return app.exec();
}

#include "fake_idle_service.moc"
