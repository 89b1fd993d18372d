/*
 * Keeps images by name in one process-wide table and serves them to rich text. The first setPixmap
 * hooks provide into QTextDocument as the default resource provider; from then on a lookup goes
 * through provide to find and, on a miss, to the provider that was there before. Pixmaps become
 * QImage on the way in and pixmaps again in getPixmap. The table is used under the registry's
 * lock, which is not recursive, so a function holding it must not call another that takes it.
 */
#include "VTImageRegistry.h"

#include <QHash>
#include <QImage>
#include <QReadWriteLock>
#include <QTextDocument>
#include <QUrl>
#include <QVariant>

#include <algorithm>

namespace {

struct Registry
{
    QReadWriteLock lock;
    QHash<QString, QImage> images; // QImage: usable in any thread, needs no display to be freed
    // Set once under the write lock; a second installation would chain provide to itself and
    // repeat each missed lookup.
    bool providerInstalled = false;
};

Registry& registry()
{
    static Registry r;
    return r;
}

QImage find(const QString& name)
{
    Registry& r = registry();
    QReadLocker locker(&r.lock);
    // An unknown name gives a null image. The returned copy shares its pixels with the table's, so
    // the lock is held only briefly.
    return r.images.value(name);
}

// Rich text hands over the img element's name resolved against the document's base address; a
// document with a base (a help page shown from a folder) gives "file:///folder/FGWnew", so the
// last part of the path is tried as well.
QVariant provide(const QUrl& url, const QTextDocument::ResourceProvider& next)
{
    // The whole address goes first: in a document without a base, "FGWnew" arrives as just that
    // and is found here.
    QImage image = find(url.toString());
    if (image.isNull() && !url.fileName().isEmpty())
        image = find(url.fileName());
    if (!image.isNull())
        return image;
    return next ? next(url) : QVariant();
}

void installProvider()
{
    Registry& r = registry();
    {
        QWriteLocker locker(&r.lock);
        if (r.providerInstalled)
            return;
        r.providerInstalled = true;
    }
    // Read before it is replaced below and captured by value, so the former provider still gets
    // the names not held here.
    const QTextDocument::ResourceProvider next = QTextDocument::defaultResourceProvider();
    QTextDocument::setDefaultResourceProvider([next](const QUrl& url) { return provide(url, next); });
}

// The help-text images: name and the stem of its picture, in the order of registration.
struct HelpImage
{
    const char* name;
    const char* stem;
};

// Names may share a stem, as FGWdel and FGWdelete do. FGWview and FGWprocedure are listed twice
// with the same stem, so their second entry replaces the picture with an equal one.
const HelpImage helpImages[] = {
    {"FGWnew", "File"},
    {"FGWopen", "FileOpen"},
    {"FGWsave", "Save"},
    {"FGWprint", "Print"},
    {"FGWproperties", "Properties"},
    {"FGWcut", "Cut"},
    {"FGWcopy", "Copy"},
    {"FGWpaste", "Paste"},
    {"FGWdel", "Delete"},
    {"FGWundo", "Undo"},
    {"FGWredo", "Redo"},
    {"FGWdelete", "Delete"},
    {"FGWselectall", "SelectAll"},
    {"FGWselectnone", "SelectNone"},
    {"FGWfind", "Find"},
    {"FGWindent", "Indent"},
    {"FGWunindent", "Unindent"},
    {"FGWinsertfilecomment", "InsertFileComment"},
    {"FGWinsertstatementcomment", "InsertStatementComment"},
    {"FGWzoomin", "ZoomIn"},
    {"FGWzoomout", "ZoomOut"},
    {"FGWalignleft", "AlignLeft"},
    {"FGWalignhcenter", "AlignHCenter"},
    {"FGWalignright", "AlignRight"},
    {"FGWaligntop", "AlignTop"},
    {"FGWalignvcenter", "AlignVCenter"},
    {"FGWalignbottom", "AlignBottom"},
    {"FGWtofront", "ToFront"},
    {"FGWtoback", "ToBack"},
    {"FGWobjalignleft", "ObjAlignLeft"},
    {"FGWobjalignhcenter", "ObjAlignHCenter"},
    {"FGWobjalignright", "ObjAlignRight"},
    {"FGWobjaligntop", "ObjAlignTop"},
    {"FGWobjalignvcenter", "ObjAlignVCenter"},
    {"FGWobjalignbottom", "ObjAlignBottom"},
    {"FGWarrow", "Arrow"},
    {"FGWtext", "Text"},
    {"FGWtitle", "Title"},
    {"FGWline", "Line"},
    {"FGWarc", "Arc"},
    {"FGWrectangle", "Rectangle"},
    {"FGWellipse", "Ellipse"},
    {"FGWimage", "Image"},
    {"FGWtablederived", "TableDerived"},
    {"FGWview", "View"},
    {"FGWinherit", "Inherit"},
    {"FGWreference", "Reference"},
    {"FGWpmrule", "Rule_pm_"},
    {"FGWpmdomain", "Domain_pm_"},
    {"FGWsequence", "Sequence"},
    {"FGWprocedure", "Procedure"},
    {"FGWfunction", "Function"},
    {"FGWtrigger", "Trigger"},
    {"FGWentity", "Entity"},
    {"FGWrelationship", "Relationship"},
    {"FGWassociation", "Association"},
    {"FGWassociationlink", "AssociationLink"},
    {"FGWinheritancelink", "InheritanceLink"},
    {"FGWlmrule", "Rule_lm_"},
    {"FGWlmdomain", "Domain_lm_"},
    {"FGWdataitem", "DataItem"},
    {"FGWmodelproperties", "ModelProperties"},
    {"FGWshowdependencies", "ShowDependencies"},
    {"FGWmodelvalidate", "ModelCheck"},
    {"FGWcreatelogicalmodel", "LogicalModel"},
    {"FGWcreatephysicalmodel", "PhysicalModel"},
    {"FGWdatabasecreate", "DatabaseCreate"},
    {"FGWdatabasereverse", "DatabaseReverse"},
    {"FGWexecute", "Run"},
    {"FGWexecuteToFile", "ExecuteToFile"},
    {"FGWstop", "Stop"},
    {"FGWexecuteNP", "RunNP"},
    {"FGWexecuteALL", "RunAll"},
    {"FGWcommit", "Commit"},
    {"FGWrollback", "Rollback"},
    {"FGWschema", "Database"},
    {"FGWtable", "Table"},
    {"FGWview", "View"},
    {"FGWcolumn", "Column"},
    {"FGWindex", "Index"},
    {"FGWprimarykey", "PrimaryKey"},
    {"FGWforeignkey", "ForeignKey"},
    {"FGWspecialcolumn", "ID"},
    {"FGWprocedure", "Procedure"},
    {"FGWprocedurecolumn", "ProcedureColumn"},
    {"FGWdatatype", "DataType"},
    {"FGWodbc", "ODBC"},
};

} // namespace

void VTImageRegistry::setPixmap(const QString& name, const QPixmap& pixmap)
{
    // Must come before the locker below: it takes the same write lock, and locking twice in one
    // thread would deadlock.
    installProvider();
    Registry& r = registry();
    QWriteLocker locker(&r.lock);
    r.images.insert(name, pixmap.toImage());
}

QPixmap VTImageRegistry::getPixmap(const QString& name)
{
    const QImage image = find(name);
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

// Tells whether the name is registered, not whether it has a picture: a name registered with a
// null pixmap gives true here and a null pixmap from getPixmap.
bool VTImageRegistry::getContains(const QString& name)
{
    Registry& r = registry();
    QReadLocker locker(&r.lock);
    return r.images.contains(name);
}

QStringList VTImageRegistry::getNames()
{
    Registry& r = registry();
    QReadLocker locker(&r.lock);
    QStringList names = r.images.keys();
    // QHash keeps no order. The sort goes by character code, so FGWexecuteALL comes before
    // FGWexecuteNP.
    std::sort(names.begin(), names.end());
    return names;
}

void VTImageRegistry::doRegisterHelpImages()
{
    // FGWexecute with the stem "Run" loads ":/Run16x16.png". A picture that fails to load is still
    // registered, as a null image.
    for (const HelpImage& image : helpImages)
        setPixmap(QLatin1String(image.name),
                  QPixmap(QLatin1String(":/") + QLatin1String(image.stem) + QLatin1String("16x16.png")));
}
