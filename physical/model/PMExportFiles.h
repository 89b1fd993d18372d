// The names of the files that the HTML documentation of a physical model is made of: one page
// per object, named after the object, and the pictures of the objects and of their classes. One
// mapping serves every page and every link to it, so that an object whatever its name (a path, a
// name with reserved characters, "summary" or "index") gets a file of its own inside the export
// folder and never replaces one of the model's own pages or another object's file.
#pragma once

#include <QString>

class PMExportFiles
{
public:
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
};
