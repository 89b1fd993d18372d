// The names of the files that the HTML documentation of a physical model is made of: one page
// per object, named after the object, and the pictures of the objects and of their classes. One
// mapping serves every page and every link to it, so that an object whatever its name (a path, a
// name with reserved characters, "summary" or "index") gets a file of its own inside the export
// folder and never replaces one of the model's own pages or another object's file.
//
// A model exports through an object of this class, the export context that knows the model's
// objects: objects that share a name (a table and a view, two tables in different schemas) get
// files of their own too, the first in export order the plain name, each later one the name
// followed by "%~2", "%~3" ... (a form that no name's mapping gives). An object exported through a
// plain MVCExportHTML is named by its name alone.
#pragma once

#include "MVCExportHTML.h"

#include <QHash>
#include <QString>

#include <vector>

class MVCModel;
class PMModel;

class PMExportFiles : public MVCExportHTML
{
public:
    // The context of an export of `model` into `directory` (empty: the printed report). The
    // objects that have pages are numbered here, in the order their pages are written.
    PMExportFiles(PMModel* model, const QString& directory);
    ~PMExportFiles() override;

    // The classes of the objects that have pages, in the order the pages are written.
    static const char* const* getPageClasses();
    // The objects of `model` that have pages, in the order the pages are written.
    static std::vector<MVCModel*> getPageObjects(PMModel* model);

    // The page of `object` in the export that `exporter` serves, relative to the export folder.
    static QString getPageFileName(MVCExportHTML* exporter, const MVCModel* object);
    // The picture of `object` in that export.
    static QString getPictureFileName(MVCExportHTML* exporter, const MVCModel* object);

    // The page of the object named `objectName`, relative to the export folder: the name and
    // ".html". Characters that a file name cannot hold, "%" and a leading "." are written as "%"
    // and two hexadecimal digits of each UTF-8 byte; a name that the model's own pages use
    // ("summary", "index", "allobjects-frame", in any letter case) has its first letter written
    // that way. Different names always give different files.
    static QString getPageFileName(const QString& objectName);
    // The picture of the object named `objectName`: "pics/objects/", the name as above, ".png".
    static QString getPictureFileName(const QString& objectName);
    // The picture of a class, shared by its objects: "pics/", the class name, ".png".
    static QString getClassPictureFileName(const QString& className);
    // A file name of the export folder as the target of a link in a page (percent-encoded, so
    // that "%", "#", blanks and other characters reach the file).
    static QString getLink(const QString& fileName);

private:
    static QString getBaseName(const QString& objectName);
    static QString getBaseName(MVCExportHTML* exporter, const MVCModel* object);

    // The file names (without suffix) of the objects that share their name with an earlier one.
    QHash<const MVCModel*, QString> hashRenamed;
};
