/*
 * Turns objects into file names in two steps: an escaping of the name alone, and a table of
 * exceptions for names that occur more than once. The constructor fills hashRenamed by counting
 * escaped names; the lookups that take an exporter consult it first and otherwise escape the
 * object's current name. Object names must therefore stay unchanged from construction to the last
 * lookup.
 */
#include "PMExportFiles.h"

#include "PMModel.h"

#include <QUrl>

namespace {

// The pages of the model itself, which no object page may take.
bool isReserved(const QString& name)
{
    static const char* const pages[] = {"summary", "index", "allobjects-frame"};
    for (const char* page : pages) {
        if (name.compare(QLatin1String(page), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The percent sign is in the set so that escapes stay unambiguous: the name a/b gives a%2Fb, while
// the name a%2Fb gives a%252Fb.
bool isUnsafe(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x20 || u == 0x7f || QStringView(u"/\\:*?\"<>|%").contains(c);
}

void appendEscaped(QString& out, const QString& character)
{
    const QByteArray bytes = character.toUtf8();
    // The cast to uchar keeps bytes from 0x80 up at two digits; a signed char would be
    // sign-extended first.
    for (const char byte : bytes)
        out += QStringLiteral("%%1").arg(uint(uchar(byte)), 2, 16, QLatin1Char('0')).toUpper();
}

} // namespace

PMExportFiles::PMExportFiles(PMModel* model, const QString& directory)
    : MVCExportHTML(directory)
{
    if (!model)
        return;
    // Names are compared without letter case, as some file systems do: a folder copied there
    // still has one file per object.
    QHash<QString, int> uses;
    for (MVCModel* object : getPageObjects(model)) {
        const QString base = getBaseName(object->getName());
        // The first object counts as 1 and gets no entry. If a table Orders comes before a view
        // orders, both use the key orders, and the view is stored as orders%~2.
        const int n = ++uses[base.toLower()];
        if (n > 1)
            hashRenamed.insert(object, base + QStringLiteral("%~") + QString::number(n));
    }
}

PMExportFiles::~PMExportFiles() = default;

const char* const* PMExportFiles::getPageClasses()
{
    // The null pointer ends the loop in getPageObjects. The order also decides which of several
    // objects with one name keeps the plain file name.
    static const char* const classes[] = {"PMTableNormal", "PMTableDerived", "PMView", "PMProcedure",
        "PMFunction", "PMTrigger", "PMSequence", "PMDomain", nullptr};
    return classes;
}

std::vector<MVCModel*> PMExportFiles::getPageObjects(PMModel* model)
{
    std::vector<MVCModel*> objects;
    for (const char* const* className = getPageClasses(); *className; ++className) {
        const std::list<MVCModel*> kind = model->getModels(QString(), QString(), QString::fromLatin1(*className), -1);
        objects.insert(objects.end(), kind.begin(), kind.end());
    }
    return objects;
}

QString PMExportFiles::getBaseName(MVCExportHTML* exporter, const MVCModel* object)
{
    // A null or plain exporter fails the cast, which leaves the result that rests on the name
    // alone.
    if (auto* files = dynamic_cast<PMExportFiles*>(exporter)) {
        const auto it = files->hashRenamed.constFind(object);
        if (it != files->hashRenamed.constEnd())
            return it.value();
    }
    return getBaseName(object->getName());
}

QString PMExportFiles::getPageFileName(MVCExportHTML* exporter, const MVCModel* object)
{
    return getBaseName(exporter, object) + QStringLiteral(".html");
}

QString PMExportFiles::getPictureFileName(MVCExportHTML* exporter, const MVCModel* object)
{
    return QStringLiteral("pics/objects/") + getBaseName(exporter, object) + QStringLiteral(".png");
}

QString PMExportFiles::getBaseName(const QString& objectName)
{
    QString base;
    base.reserve(objectName.size() + 4);
    const bool reserved = isReserved(objectName);
    for (qsizetype i = 0; i < objectName.size(); ++i) {
        // A surrogate pair is one character.
        const qsizetype length
            = objectName.at(i).isHighSurrogate() && i + 1 < objectName.size() ? 2 : 1;
        const QString character = objectName.mid(i, length);
        const bool first = i == 0;
        // For a reserved name, changing the first character is enough: Index becomes %49ndex. A
        // leading dot becomes %2E, while later dots stay.
        if (isUnsafe(objectName.at(i)) || (first && (reserved || objectName.at(i) == QLatin1Char('.'))))
            appendEscaped(base, character);
        else
            base += character;
        i += length - 1;
    }
    // An object without a name still gets a page of its own; a lone "%" is no other name's.
    return base.isEmpty() ? QStringLiteral("%") : base;
}

QString PMExportFiles::getPageFileName(const QString& objectName)
{
    return getBaseName(objectName) + QStringLiteral(".html");
}

QString PMExportFiles::getPictureFileName(const QString& objectName)
{
    return QStringLiteral("pics/objects/") + getBaseName(objectName) + QStringLiteral(".png");
}

QString PMExportFiles::getClassPictureFileName(const QString& className)
{
    return QStringLiteral("pics/") + className + QStringLiteral(".png");
}

QString PMExportFiles::getLink(const QString& fileName)
{
    // The slash is left as it is to keep the folders apart, but a percent sign is encoded again:
    // a%2Fb.html becomes a%252Fb.html, which decodes back to the file's real name.
    return QString::fromLatin1(QUrl::toPercentEncoding(fileName, "/"));
}
