// Damaged files of every kind the program writes, for the tests of files that cannot be read:
// each dialect's model, a logical model, a diagram, an SQL file, a project and a workspace, with
// their bytes as the program wrote them and as they are after the damage.
#pragma once

#include "LMModel.h"
#include "PMModel.h"
#include "PMTableNormal.h"
#include "VTPlugins.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>

#include <memory>

namespace damaged {

// A file that cannot be opened gives the same empty array as an empty file; makeModelFiles treats
// both as nothing to damage.
inline QByteArray readBytes(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Opening with WriteOnly alone replaces the old content. The flush belongs to the result because
// QFile buffers its writes, and an error may show only when the buffer goes to disk.
inline bool writeBytes(const QString& name, const QByteArray& bytes)
{
    QFile file(name);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

// A file of a kind the program writes: its bytes as the program wrote them, and as they are after
// the damage (cut short, binary, nested too deep, declaring entities, of another kind, not valid
// in the encoding it is marked with).
struct Damaged
{
    QString label;
    // The path with its folder, under which only the bad bytes are written; the project and
    // workspace texts use it as Location.
    QString file;
    QString className; // as a workspace file names it
    // Kept in memory only, so a test that needs the intact file must write it itself.
    QByteArray good;
    QByteArray bad;
};

// Returns empty bytes when no model can be created for the database or when saving fails, which
// makes makeModelFiles leave that kind out. The saved file stays on disk for the caller to remove.
inline QByteArray savedModel(const QString& database, const QString& file)
{
    std::unique_ptr<PMModel> model(createPMModel(database, nullptr));
    if (!model)
        return QByteArray();
    model->getNewTable(QPoint(20, 20))->setName(QStringLiteral("orders"));
    model->setFileName(file);
    return model->slotSave() ? readBytes(file) : QByteArray();
}

inline QByteArray savedLogicalModel(const QString& file)
{
    LMModel model(nullptr);
    model.getNewEntity(QPoint(20, 20));
    model.setFileName(file);
    return model.slotSave() ? readBytes(file) : QByteArray();
}

// Written by hand, not saved by the program. It serves twice: as the good content of the diagram,
// and as well-formed XML of the wrong kind inside the logical model's file.
inline const QByteArray kDiagram
    = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<DDiagram Version=\"4.3\" Name=\"plan\">\n"
      " <DRectangle OID=\"1\" x=\"10\" y=\"10\" width=\"50\" height=\"30\"/>\n"
      " <DRectangle OID=\"2\" x=\"90\" y=\"10\" width=\"50\" height=\"30\"/>\n"
      "</DDiagram>\n";

// The integer division rounds down, so 101 bytes leave 50. For an XML file this loses the closing
// root tag, so it is no longer well formed.
inline QByteArray cutInHalf(const QByteArray& bytes)
{
    return bytes.left(bytes.size() / 2);
}

// The bytes are the same on every run: 0, 37, 74, 111, 148, 185, 222, then 259 & 255 = 3. As 37 is
// odd, each block of 256 bytes holds every byte value once, zero bytes included, and 4096 bytes
// make 16 such blocks.
inline QByteArray binary()
{
    QByteArray bytes;
    for (int i = 0; i < 4096; ++i)
        bytes.append(char((i * 37) & 0xff));
    return bytes;
}

// Puts 300 nested elements just before the closing root tag. They are opened and closed in equal
// number, so the XML stays well formed and only its depth is unusual. Content without a "</root>"
// tag of that name comes back unchanged.
inline QByteArray nestedTooDeep(const QByteArray& good, const QString& root)
{
    const QByteArray tag = "</" + root.toUtf8() + ">";
    QByteArray bytes = good;
    bytes.replace(tag, QByteArray("<n>").repeated(300) + QByteArray("</n>").repeated(300) + tag);
    return bytes;
}

// A DOCTYPE must stand before the root element, so it is inserted at the root's opening tag, after
// any XML declaration. It names the same root and declares one entity of 100 characters, which the
// inserted text does not use.
inline QByteArray withEntities(const QByteArray& good, const QString& root)
{
    QByteArray bytes = good;
    const int at = bytes.indexOf("<" + root.toUtf8());
    bytes.insert(at, "<!DOCTYPE " + root.toUtf8() + " [<!ENTITY e \"" + QByteArray(100, 'x') + "\">]>\n");
    return bytes;
}

// The model files of every kind, in `folder`, written damaged.
inline QList<Damaged> makeModelFiles(const QString& folder)
{
    // QFile does not create missing folders, so the folder must exist before the first file is
    // written.
    QDir().mkpath(folder);
    QList<Damaged> files;
    auto add = [&](const QString& label, const QString& name, const QString& className,
                   const QByteArray& good, const QByteArray& bad) {
        Damaged d {label, folder + QLatin1Char('/') + name, className, good, bad};
        // A kind that could not be saved, damaged or written is left out without a message, so the
        // list may be shorter than the number of calls and a test that needs all kinds must check
        // it.
        if (!good.isEmpty() && !bad.isEmpty() && writeBytes(d.file, bad))
            files << d;
    };
    // The intact models are saved under this name first, apart from the damaged "shop" files that
    // tests open.
    const QString scratch = folder + QStringLiteral("/scratch");
    QByteArray pg = savedModel(QStringLiteral("PostgreSQL"), scratch + QStringLiteral(".PGModel"));
    add(QStringLiteral("PostgreSQL model cut in half"), QStringLiteral("shop.PGModel"),
        QStringLiteral("PGModel"), pg, cutInHalf(pg));
    QByteArray my = savedModel(QStringLiteral("MySQL"), scratch + QStringLiteral(".MYModel"));
    add(QStringLiteral("MySQL model of binary bytes"), QStringLiteral("shop.MYModel"),
        QStringLiteral("MYModel"), my, binary());
    QByteArray ora = savedModel(QStringLiteral("Oracle"), scratch + QStringLiteral(".ORAModel"));
    add(QStringLiteral("Oracle model nested too deep"), QStringLiteral("shop.ORAModel"),
        QStringLiteral("ORAModel"), ora, nestedTooDeep(ora, QStringLiteral("ORAModel")));
    QByteArray mss = savedModel(QStringLiteral("MS SQL"), scratch + QStringLiteral(".MSSModel"));
    add(QStringLiteral("SQL Server model declaring entities"), QStringLiteral("shop.MSSModel"),
        QStringLiteral("MSSModel"), mss, withEntities(mss, QStringLiteral("MSSModel")));
    QByteArray lm = savedLogicalModel(scratch + QStringLiteral(".LMModel"));
    add(QStringLiteral("logical model holding a diagram"), QStringLiteral("shop.LMModel"),
        QStringLiteral("LMModel"), lm, kDiagram);
    add(QStringLiteral("diagram cut in half"), QStringLiteral("plan.DDiagram"), QStringLiteral("DDiagram"),
        kDiagram, cutInHalf(kDiagram));
    // The good text holds the two-byte UTF-8 form of an accented e. The bad one starts with the
    // UTF-8 byte order mark but has that letter as the single byte e9, followed by ff and fe,
    // which never occur in UTF-8.
    add(QStringLiteral("SQL file marked UTF-8, not valid UTF-8"), QStringLiteral("queries.sql"),
        QStringLiteral("SQLFile"), QByteArray("select 'caf\xc3\xa9';\n"),
        QByteArray("\xef\xbb\xbfselect 'caf\xe9 \xff\xfe';\n"));
    // Removes the intact copies, so they do not lie beside the damaged files. A copy that was
    // never saved is no problem, as the result of the removal is ignored.
    for (const QString& suffix : {QStringLiteral(".PGModel"), QStringLiteral(".MYModel"),
             QStringLiteral(".ORAModel"), QStringLiteral(".MSSModel"), QStringLiteral(".LMModel")})
        QFile::remove(scratch + suffix);
    return files;
}

// The name, classes and paths go into the attributes unescaped, so they must not contain quotes,
// ampersands or angle brackets. Without files the project has no Child elements.
inline QByteArray projectText(const QString& name, const QList<Damaged>& files = {})
{
    QByteArray text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<VTProject Name=\"" + name.toUtf8()
        + "\" Version=\"2.2\">\n <Properties AutoConnect=\"0\" DataSourceName=\"none\" "
          "PromptDataSourceName=\"0\" "
          "PromptPassword=\"0\" PromptUserID=\"0\" SavePassword=\"0\" UserID=\"\"/>\n";
    for (const Damaged& d : files)
        text += " <Child Class=\"" + d.className.toUtf8() + "\" Location=\"" + d.file.toUtf8() + "\"/>\n";
    return text + "</VTProject>\n";
}

inline QByteArray workspaceText(const QList<Damaged>& files)
{
    QByteArray text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<VTWorkspace Name=\"\" Version=\"1.0\">\n";
    for (const Damaged& d : files)
        text += " <Child Class=\"" + d.className.toUtf8() + "\" Location=\"" + d.file.toUtf8() + "\"/>\n";
    return text + "</VTWorkspace>\n";
}

} // namespace damaged
