// The file names of the HTML documentation: one safe mapping from an object to the stem of its
// page and picture files, used for the files and for the links to them. The stem keeps letters,
// digits, "_" and "-" of the object's name and writes every other character as "~" and four
// hexadecimal digits, so no name leaves the export folder and two names never give one stem; an
// object whose name an earlier object of the model already has gets "~~" and its number among
// them. Class pictures are "~" and the class name, which no object's stem can be.
#pragma once

#include <QString>

class MVCModel;

namespace PMExportNames {

// The stem of the object's files.
QString getStem(MVCModel* object);
// "<stem>.html".
QString getPageName(MVCModel* object);
// "pics/<stem>.png".
QString getPictureName(MVCModel* object);
// "pics/~<class name>.png".
QString getClassPictureName(const QString& className);
// The escaped form of a name alone.
QString getEscaped(const QString& name);

} // namespace PMExportNames
