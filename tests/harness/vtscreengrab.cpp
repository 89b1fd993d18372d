// Saves a picture of the X display it runs on (the whole screen, or one window given by its id),
// for the screenshot scripts that show programs other than our own widgets (a terminal running
// hksql, say):
//   QT_QPA_PLATFORM=xcb DISPLAY=:N vtscreengrab OUTPUT.png [WINDOW-ID]
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTextStream>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList arguments = QCoreApplication::arguments();
    bool ok = true;
    const WId window = arguments.size() == 3 ? arguments.at(2).toULongLong(&ok, 0) : 0;
    if (arguments.size() < 2 || arguments.size() > 3 || !ok) {
        err << "usage: vtscreengrab OUTPUT.png [WINDOW-ID]\n";
        return 2;
    }
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        err << "vtscreengrab: no screen\n";
        return 1;
    }
    const QPixmap picture = screen->grabWindow(window);
    if (picture.isNull() || !picture.save(arguments.at(1))) {
        err << "vtscreengrab: cannot write " << arguments.at(1) << '\n';
        return 1;
    }
    return 0;
}
