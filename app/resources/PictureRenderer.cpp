// PictureRenderer: the build step that makes the main program's pictures. It reads the picture list
// (pictures.txt), draws each picture from its SVG layers (files of the installed icon theme or our
// own drawings) at its size into a PNG, adds the greyed "_inactive" picture of every 16x16 picture
// and the highlighted "_active" one where the list asks for it, and writes the resource list
// (vantorel.qrc) that names them all.
//
//   PictureRenderer <pictures.txt> <theme folder> <drawings folder> <output folder>
//
// Every line of the list: a picture name, its size ("16", "22" or "480x300"), then its layers
// joined by "+", each "theme:<path>" (relative to the theme folder, without ".svg") or
// "own:<file>" (in the drawings folder, without ".svg"); an optional last word "active" asks for
// the "_active" picture. '#' starts a comment. Any missing or unreadable layer ends the build step
// with a message naming the list's line.
#include <QColor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QStringList>
#include <QSvgRenderer>
#include <QTextStream>

#include <cstdio>

namespace {

struct Failure
{
    QString text;
};

QSize parseSize(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('x'));
    bool okW = false;
    bool okH = false;
    const int w = parts.value(0).toInt(&okW);
    const int h = parts.size() == 2 ? parts.at(1).toInt(&okH) : w;
    if (parts.size() == 2 ? !(okW && okH) : !okW)
        return QSize();
    if (w < 1 || h < 1 || w > 2048 || h > 2048)
        return QSize();
    return QSize(w, h);
}

QString layerFile(const QString& layer, const QString& themeDir, const QString& ownDir)
{
    if (layer.startsWith(QLatin1String("theme:")))
        return themeDir + QLatin1Char('/') + layer.mid(6) + QLatin1String(".svg");
    if (layer.startsWith(QLatin1String("own:")))
        return ownDir + QLatin1Char('/') + layer.mid(4) + QLatin1String(".svg");
    return QString();
}

QImage render(const QStringList& layers, const QSize& size, const QString& themeDir, const QString& ownDir)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const QString& layer : layers) {
        const QString file = layerFile(layer, themeDir, ownDir);
        if (file.isEmpty())
            throw Failure{QStringLiteral("unknown layer kind \"%1\"").arg(layer)};
        QSvgRenderer svg(file);
        if (!svg.isValid())
            throw Failure{QStringLiteral("cannot draw %1").arg(file)};
        svg.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

// The disabled look: grey, lighter and faint, so that it reads as unavailable on light and dark
// backgrounds alike.
QImage greyed(const QImage& source)
{
    QImage image = source;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int grey = 96 + qGray(line[x]) * 5 / 8;
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) * 11 / 20);
        }
    }
    return image;
}

// The look under the pointer: the picture tinted a third of the way towards the highlight blue.
QImage highlighted(const QImage& source)
{
    QImage image = source;
    const QColor blue(0x3d, 0xae, 0xe9);
    const auto mix = [](int a, int b) { return (2 * a + b) / 3; };
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgba(mix(qRed(line[x]), blue.red()), mix(qGreen(line[x]), blue.green()),
                            mix(qBlue(line[x]), blue.blue()), qAlpha(line[x]));
    }
    return image;
}

void save(const QImage& image, const QString& outDir, const QString& name, QStringList* names)
{
    const QString file = outDir + QLatin1Char('/') + name + QLatin1String(".png");
    if (!image.save(file, "PNG"))
        throw Failure{QStringLiteral("cannot write %1").arg(file)};
    names->append(name + QLatin1String(".png"));
}

void writeResourceList(const QString& outDir, const QStringList& files)
{
    QSaveFile out(outDir + QLatin1String("/vantorel.qrc"));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Text))
        throw Failure{QStringLiteral("cannot write %1").arg(out.fileName())};
    QTextStream s(&out);
    s << "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/\">\n";
    for (const QString& f : files)
        s << "  <file>" << f << "</file>\n";
    s << "</qresource>\n</RCC>\n";
    s.flush();
    if (!out.commit())
        throw Failure{QStringLiteral("cannot write %1").arg(out.fileName())};
}

void run(const QString& listFile, const QString& themeDir, const QString& ownDir, const QString& outDir)
{
    QFile list(listFile);
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text))
        throw Failure{QStringLiteral("cannot read %1").arg(listFile)};
    if (!QDir().mkpath(outDir))
        throw Failure{QStringLiteral("cannot make %1").arg(outDir)};
    QStringList files;
    int lineNumber = 0;
    QTextStream in(&list);
    while (!in.atEnd()) {
        ++lineNumber;
        const QString line = in.readLine().section(QLatin1Char('#'), 0, 0).simplified();
        if (line.isEmpty())
            continue;
        const QStringList words = line.split(QLatin1Char(' '));
        const QString where = QStringLiteral("%1:%2: ").arg(listFile).arg(lineNumber);
        const bool active = words.size() == 4 && words.at(3) == QLatin1String("active");
        if (words.size() != 3 && !active)
            throw Failure{where + QStringLiteral("expected: name size layers [active]")};
        const QString& name = words.at(0);
        const QSize size = parseSize(words.at(1));
        if (!size.isValid())
            throw Failure{where + QStringLiteral("bad size \"%1\"").arg(words.at(1))};
        QImage image;
        try {
            image = render(words.at(2).split(QLatin1Char('+')), size, themeDir, ownDir);
        } catch (const Failure& f) {
            throw Failure{where + f.text};
        }
        save(image, outDir, name, &files);
        if (name.endsWith(QLatin1String("16x16")))
            save(greyed(image), outDir, name + QLatin1String("_inactive"), &files);
        if (active)
            save(highlighted(image), outDir, name + QLatin1String("_active"), &files);
    }
    writeResourceList(outDir, files);
}

// Only what concerns the pictures is worth a line in the build's output: the offscreen platform's
// note about a missing runtime folder is not.
void printMessage(QtMsgType, const QMessageLogContext&, const QString& text)
{
    if (!text.startsWith(QLatin1String("QStandardPaths:")))
        std::fprintf(stderr, "%s\n", qPrintable(text));
}

} // namespace

int main(int argc, char** argv)
{
    qInstallMessageHandler(printMessage);
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5) {
        std::fprintf(stderr, "usage: PictureRenderer <pictures.txt> <theme folder> <drawings folder> <output>\n");
        return 2;
    }
    try {
        run(args.at(1), args.at(2), args.at(3), args.at(4));
    } catch (const Failure& f) {
        std::fprintf(stderr, "PictureRenderer: %s\n", qPrintable(f.text));
        return 1;
    }
    return 0;
}
