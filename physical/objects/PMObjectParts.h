// The steps that the schema objects of a physical model (domains, routines, views, sequences,
// rules) share: their long texts and definitions in the model file, their identifier before a
// save, their lines in the printed report, the checks and messages of their validation rules,
// the frame of their HTML pages and their row in the dependency window. Each object calls these
// from its own operations; none of them keeps state.
#pragma once

#include "FGWObjectPathItem.h"

#include <QString>

class DObject;
class MVCExportHTML;
class MVCModel;
class PMModel;
class PMReport;
class QDomDocument;
class QDomElement;
class QPixmap;
class QSize;
class QTreeWidgetItem;

namespace PMObjectParts {

// ---- the model file --------------------------------------------------------------------------
// Appends a child element `tag` holding the text in one CDATA section; nothing for an empty text.
void setCData(QDomDocument* doc, QDomElement& element, const QString& tag, const QString& text);
// The text of the CDATA sections directly below `element`, joined in order (a writer splits a
// text holding "]]>" into two sections); `found` (may be null) tells whether there was one.
QString getCData(const QDomElement& element, bool* found);
// Gives the object the next identifier of its parent when it has none (0 or less).
void doPreSave(MVCModel* object);

// ---- the printed report ------------------------------------------------------------------------
// An empty line and the name ("unknown" when empty) in a bold copy of the report's font, and with
// `emptyLineAfter` one more empty line in it.
void doPrintHeading(PMReport* report, const QString& name, bool emptyLineAfter = false);
// For a text that is not empty: an empty line, the label, an empty line and the trimmed text.
void doPrintBlock(PMReport* report, const QString& label, const QString& text);

// ---- validation ----------------------------------------------------------------------------------
// The findings of one object: each rule is asked for its severity in the model's rule list, and
// a rule that is on and whose condition holds is reported with the path as given.
class Checker
{
public:
    Checker(MVCModel* object, PMModel* model, const FGWObjectPathList& path);
    // Reports `rule` when it is on and `holds`; the message is the rule text, " (", the object's
    // label (PMValidator::getLabel) and ")".
    void check(const QString& rule, bool holds);
    // The six rules that every schema object has, in their order: `word` + " name missing",
    // " code missing", " comment missing", " description missing", then the two duplicate rules,
    // asked of the model together and only for a name or code that is not empty.
    void checkCommon(const QString& word, const QString& description);

private:
    MVCModel* object;
    PMModel* model;
    FGWObjectPathList path;
};

// ---- the HTML pages -------------------------------------------------------------------------------
// The start of an object's page: the page head (with the class picture, saved once into the
// export folder unless `bodyOnly`), the heading "<kind> <name>" and the comment, annotation and
// description blocks. Every text taken from the object is escaped.
QString getPageStart(MVCExportHTML* exporter, MVCModel* object, bool bodyOnly, const QString& kind,
    const QString& annotation, const QString& description);
// The heading row of a table of the page, as the pages write "<B>title</B>".
QString getTableStart(const QString& title);
// The table that shows a definition (escaped) under the heading "<title>".
QString getDefinitionTable(const QString& title, const QString& definition);
// Ends the page: unless `bodyOnly`, adds the footer and writes the page into the export folder
// under the object's page name. Returns the text, or an empty text when the file could not be
// written (the user is told).
QString doPageEnd(MVCExportHTML* exporter, MVCModel* object, QString page, bool bodyOnly);
// Saves `picture` under `fileName` of the export folder (made with its folders); false when it
// cannot be written.
bool doSavePicture(MVCExportHTML* exporter, const QString& fileName, const QPixmap& picture);
// The largest side of an object's picture in pages and reports, in pixels.
constexpr int kPictureMaxSide = 2048;
// The size of the picture of a box: the box, scaled down to fit kPictureMaxSide on each side
// (a box read from a file may be huge), never below one pixel a side.
QSize getPictureSize(const QSize& box);
// The area a box's picture shows: its bounding box and the pixels of its outline past it.
QRect getPictureArea(DObject* object);
// The object as drawn for output, on white, at getPictureSize of its picture's area; a null
// picture for an empty box.
QPixmap getPicture(DObject* object);

// ---- the dependency window ---------------------------------------------------------------------------
// The object's row under `parent`: name, class name, address, identifier and four empty columns,
// with the object's icon.
QTreeWidgetItem* getDependencyRow(QTreeWidgetItem* parent, MVCModel* object);

// ---- icons ------------------------------------------------------------------------------------------
// Puts the picture of `resource` (a drawn one when there is none) into the shared icon cache under
// `key` unless it is there.
void doCacheIcon(const QString& key, const char* resource);
// The cached picture of `key` (a null picture when none is cached).
QPixmap getCachedIcon(const QString& key);

} // namespace PMObjectParts
