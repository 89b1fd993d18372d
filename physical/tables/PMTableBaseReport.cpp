// The table's block of the plain-text report and its page of the HTML documentation. Every text
// taken from the model goes into the page escaped, and the page and picture files are named by the
// export's one safe mapping of object names (PMExportFiles), which the links use too.
#include "HKRichText.h"
#include "MVCExportHTML.h"
#include "PMColumn.h"
#include "FGWReport.h"
#include "PMExportFiles.h"
#include "PMIndex.h"
#include "PMIndexColumn.h"
#include "PMObjectParts.h"
#include "PMReport.h"
#include "PMTableBase.h"

#include <QPainter>
#include <QPixmap>

namespace {

QString esc(const QString& text)
{
    return MVCExportHTML::escape(text);
}

// An empty name prints as "unknown".
QString orUnknown(const QString& name)
{
    return name.isEmpty() ? QStringLiteral("unknown") : name;
}

// The three key flags in the form " %s %s %s".
QString keyRoles(PMColumn* column, const char* primary, const char* unique, const char* foreign)
{
    // Unset flags leave their separators behind: a column that is primary and foreign, asked with
    // "pk", "uk" and "fk", gives " pk  fk" with two spaces in the middle, and a column with no key
    // gives three spaces. Callers append the result directly, since it already begins with a
    // space.
    return QStringLiteral(" %1 %2 %3")
        .arg(column->getPrimaryKey() ? QLatin1String(primary) : QLatin1String(""),
            column->getUniqueKey() ? QLatin1String(unique) : QLatin1String(""),
            column->getForeignKey() ? QLatin1String(foreign) : QLatin1String(""));
}

// Prints an empty line, a title and an empty line, then `list`'s names.
void printList(PMReport* report, const QString& heading, const std::list<MVCModel*>& list)
{
    // The heading is printed for an empty list as well, so a table without columns or indexes
    // still gets its title.
    report->PrintLine(QString(), true, false);
    report->PrintLine(heading, true, false);
    report->PrintLine(QString(), true, false);
    for (MVCModel* object : list)
        report->PrintLine(orUnknown(object->getName()), true, false);
}

// An empty line, "Comment:", an empty line and the trimmed comment.
void printComment(PMReport* report, const QString& comment)
{
    report->PrintLine(QString(), true, false);
    report->PrintLine(QStringLiteral("Comment:"), true, false);
    report->PrintLine(QString(), true, false);
    report->PrintLine(comment.trimmed(), true, true);
}

// Closes the body and html elements, so it may be added just once, after all other content.
// doWritePage adds it to pages that go to a file and leaves it off a body that is embedded
// elsewhere.
const char* const footer = "<P>\n<br>\n<HR>\n<P>\n  <table width=100% cellspacing=0 border=0>\n"
                           "   <tr><td align=right><div align=right> created using Vantorel Software</div></td></tr>\n"
                           "  </table>\n</body>\n</html>";

// Stops inside an open heading cell and bold tag. Whoever appends it must follow with the title
// and its closing tags, then the rows, then the closing TABLE tag. The heading spans two columns,
// which matches the two cells that column and index rows write.
const char* const gridStart
    = "       <TABLE BORDER=\"1\" WIDTH=\"100%\" CELLPADDING=\"3\" CELLSPACING=\"0\" SUMMARY=\"\">\n"
      "       <TR BGCOLOR=\"#CCCCFF\" CLASS=\"TableHeadingColor\">\n       <TH ALIGN=\"left\" COLSPAN=\"2\">\n       <B>";

} // namespace

// ---- report -----------------------------------------------------------------------------------------

void PMTableBase::doPrint(PMReport* report)
{
    // Indexes appear twice in this block: first as a plain list of names, then one by one with
    // their columns and options. Columns are printed just once, in the detailed form.
    PMObjectParts::doPrintHeading(report, getName());
    if (!getComment().isEmpty())
        printComment(report, getComment());
    report->drawPixmap(getPicture());
    doPrintColumnDetails(report);
    doPrintIndexList(report);
    doPrintIndexDetails(report);
}

void PMTableBase::doPrintColumnList(PMReport* report)
{
    // The table name goes in as it stands, so an unnamed table prints "COLUMNS ()", while unnamed
    // entries in the list below print as "unknown".
    printList(report, QStringLiteral("COLUMNS (") + getName() + QStringLiteral(")"), getChildrenOf("PMColumn"));
}

void PMTableBase::doPrintColumnDetails(PMReport* report)
{
    for (MVCModel* object : getChildrenOf("PMColumn")) {
        // The cast is unchecked and relies on getChildrenOf("PMColumn") returning nothing but
        // PMColumn objects. The same holds for the other casts of child lists here.
        PMColumn* column = static_cast<PMColumn*>(object);
        // If the SQL text is "id INTEGER", the column is only a primary key and its comment is
        // "Customer number", the line reads "id INTEGER pk", three spaces, "Customer number": two
        // spaces belong to the unset flags and one precedes the comment.
        QString line = column->getSQLCreate(false) + keyRoles(column, "pk", "uk", "fk");
        if (!column->getComment().isEmpty())
            line += QLatin1Char(' ') + column->getComment().trimmed();
        report->PrintLine(line, true, true);
    }
}

void PMTableBase::doPrintIndexList(PMReport* report)
{
    printList(report, QStringLiteral("INDEXS (") + getName() + QStringLiteral(")"), getChildrenOf("PMIndex"));
}

void PMTableBase::doPrintIndexDetails(PMReport* report)
{
    const std::list<MVCModel*> indexes = getChildrenOf("PMIndex");
    // Leaves before any font is touched, so a table without indexes does not change the report's
    // state.
    if (indexes.empty())
        return;
    QPainter* painter = report->getPainter();
    // The current font is remembered so that it can be put back after each bold title. Without an
    // active painter there is no font to read, and a default-constructed QFont stands in for it.
    const QFont normal = painter && painter->isActive() ? painter->font() : QFont();
    QFont bold = normal;
    bold.setWeight(QFont::Bold);
    const QString table = orUnknown(getName());
    for (MVCModel* object : indexes) {
        PMIndex* index = static_cast<PMIndex*>(object);
        // Bold covers just the blank line and the title. The normal font is set again before the
        // comment and columns, so the report is also left in the normal font after the last index.
        report->setFont(bold);
        report->PrintLine(QString(), true, false);
        report->PrintLine(table + QStringLiteral(" - ") + orUnknown(index->getName()), true, false);
        report->setFont(normal);
        if (!index->getComment().isEmpty())
            printComment(report, index->getComment());
        const std::list<MVCModel*> columns = index->getModels(QString(), QString(), QStringLiteral("PMIndexColumn"), -1);
        if (!columns.empty()) {
            report->PrintLine(QString(), true, false);
            for (MVCModel* column : columns)
                report->PrintLine(column->getName() + QLatin1Char(' ') + static_cast<PMIndexColumn*>(column)->getOrder(),
                    true, false);
        }
        // The options are printed for every index, with "Unique - No" spelled out when the index
        // is not unique.
        report->PrintLine(QString(), true, false);
        report->PrintLine(QStringLiteral("Options:"), true, false);
        report->PrintLine(QString(), true, false);
        report->PrintLine(QStringLiteral("Unique - %1").arg(index->getUnique() ? QStringLiteral("Yes") : QStringLiteral("No")),
            true, false);
    }
}

// ---- HTML page --------------------------------------------------------------------------------------

QPixmap PMTableBase::getPicture()
{
    return PMObjectParts::getPicture(this);
}

// Supplies the pictures as a side effect of building the page header. For a body alone, the
// table's picture is registered in memory; for a file export outside print mode, it is saved as a
// file. With no exporter and no bodyOnly, neither happens and just the header text is returned.
QString PMTableBase::getExportHeader(MVCExportHTML* exporter, bool bodyOnly)
{
    // The name comes from the meta object, so a derived table class gets its own class name here
    // and with it its own class picture file, without overriding this method.
    const QString className = QString::fromLatin1(metaObject()->className());
    const QString classPicture = PMExportFiles::getClassPictureFileName(className);
    const QString pictureFile = PMExportFiles::getPictureFileName(exporter, this);
    const QPixmap picture = getPicture();
    if (bodyOnly) {
        // The printed report finds the picture by the link the page gives it.
        FGWReport::setImageResource(PMExportFiles::getLink(pictureFile), picture.toImage());
    } else if (exporter && !exporter->isPrintMode()) {
        // A picture that cannot be saved is not reported.
        PMObjectParts::doSavePicture(exporter, pictureFile, picture);
        // The class picture is shared by all tables of one class, so it is saved only if it is not
        // there yet. The table's own picture is saved on each export, since the drawing may have
        // changed.
        if (!exporter->fileExists(classPicture))
            PMObjectParts::doSavePicture(exporter, classPicture, getIcon());
    }
    return MVCExportHTML::getHeader(QStringLiteral("summary.html"), PMExportFiles::getLink(classPicture),
        QStringLiteral("Documentation page"), getName(), bodyOnly);
}

QString PMTableBase::getExportPicture(MVCExportHTML* exporter)
{
    // The displayed size is computed from the picture area through getPictureSize, not read from
    // the saved image, so the tag can be written without creating the picture again.
    const QSize box = PMObjectParts::getPictureSize(PMObjectParts::getPictureArea(this).size());
    // Ends with gridStart, so the caller must continue with a table title and its closing tags.
    // Text placed in between would land inside the heading cell.
    return QStringLiteral("<div style=\"text-align: right;\"><img src=\"")
        + esc(PMExportFiles::getLink(PMExportFiles::getPictureFileName(exporter, this)))
        + QStringLiteral("\" title=\"\" alt=\"\" style=\"width: ") + QString::number(box.width())
        + QStringLiteral("px; height: ") + QString::number(box.height())
        + QStringLiteral("px;\" align=\"middle\"><br></div>\n\t<HR>\n\t<P>\n       <BR>\n") + QLatin1String(gridStart);
}

QString PMTableBase::getExportColumnRow(PMColumn* column)
{
    QString row = QStringLiteral("<TR BGCOLOR=\"white\" CLASS=\"TableRowColor\">\n<TD>") + esc(column->getSQLCreate(false))
        + QStringLiteral("\n");
    // The comment shares the cell of the SQL text, on a line of its own indented by hard spaces,
    // so the row keeps its two cells.
    if (!column->getComment().isEmpty())
        row += QStringLiteral("<BR> &nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;")
            + esc(column->getComment().trimmed()) + QStringLiteral("\n");
    // The key roles need no escaping because they consist of the fixed words passed here.
    return row + QStringLiteral("</TD>\n<TD>") + keyRoles(column, "Primary Key", "Unique Key", "Foreign Key")
        + QStringLiteral("</TD>\n</TR>\n");
}

QString PMTableBase::getExportNotes(const QString& indent)
{
    // The comment section is written even when the comment is empty, whereas annotation and
    // description appear only when they have text. The indent applies to the comment alone.
    QString text = QStringLiteral("<PRE> Comment \n") + indent + esc(getComment().trimmed()) + QStringLiteral("</PRE>\n");
    if (!getAnnotation().isEmpty())
        text += QStringLiteral("       <PRE> Annotation \n       ")
            + esc(HKRichText::deleteTags(getAnnotation()).trimmed()) + QStringLiteral("</PRE>\n");
    if (!getDescription().isEmpty())
        text += QStringLiteral("       <PRE> Description \n       ")
            + esc(HKRichText::deleteTags(getDescription()).trimmed()) + QStringLiteral("</PRE>");
    return text;
}

QString PMTableBase::getExportColumnDetail()
{
    QString text = QStringLiteral(
        "<P>\n<TABLE BORDER=\"1\" WIDTH=\"100%\" CELLPADDING=\"3\" CELLSPACING=\"0\" SUMMARY=\"\">\n"
        "<TR BGCOLOR=\"#CCCCFF\" CLASS=\"TableHeadingColor\">\n<TH ALIGN=\"left\" COLSPAN=\"1\">\n"
        "<B>Structure Detail</B></TH></TR>\n</TABLE>\n");
    for (MVCModel* object : getChildrenOf("PMColumn")) {
        PMColumn* column = static_cast<PMColumn*>(object);
        // Escaped once and used twice, as the anchor's attribute value and as the visible heading.
        const QString name = esc(column->getName());
        text += QStringLiteral("<A NAME=\"") + name + QStringLiteral("\"><!-- --></A>\n<H3>") + name
            + QStringLiteral("</H3>\n<PRE>") + esc(column->getSQLCreate(false)) + QStringLiteral("</PRE>\n<DL>\n<DD>")
            + esc(column->getComment()) + QStringLiteral("<P><DD><DL></DL></DD>\n<DD>") + esc(column->getAnnotation())
            + QStringLiteral("<P><DD><DL></DL></DD>\n<DD>") + esc(column->getDescription())
            + QStringLiteral("<P><DD><DL></DL></DD>\n<DD><DL>\n</DL>\n</DD>\n</DL>\n<HR>\n");
    }
    return text;
}

QString PMTableBase::getExportDescription(MVCExportHTML* exporter, bool bodyOnly)
{
    // The header comes first because it also provides the picture that getExportPicture links to
    // further down.
    QString page = getExportHeader(exporter, bodyOnly);
    // getExportPicture leaves a grid open at its title; the "Table Structure" text completes that
    // title, the column rows follow, and the grid is closed before the column details begin.
    page += QStringLiteral("\t<H2> Table ") + esc(getName()) + QStringLiteral("</H2>\n\t<HR>\n\t<DL>\n\t")
        + getExportNotes(QStringLiteral("\t")) + QStringLiteral("\t</DL>\n\t<P>\n\t<P>\n") + getExportPicture(exporter)
        + QStringLiteral("Table Structure</B></TH></TR>\n");
    for (MVCModel* column : getChildrenOf("PMColumn"))
        page += getExportColumnRow(static_cast<PMColumn*>(column));
    page += QStringLiteral("       </TABLE>\n") + getExportColumnDetail();
    // Each index gets a heading, its comment and a grid of its own. An index without columns shows
    // a grid with just the title row.
    for (MVCModel* object : getChildrenOf("PMIndex")) {
        PMIndex* index = static_cast<PMIndex*>(object);
        page += QStringLiteral("       <H2> Index ") + esc(index->getName())
            + QStringLiteral("</H2>\n       <HR>\n       <DL>\n       <DT><PRE> Comment \n       <DT>")
            + esc(index->getComment())
            + QStringLiteral("</DT>\n       </PRE> \n       </DT>\n       </DL>\n       <P>\n       <P>\n       <HR>\n"
                             "       <P>\n       <BR>\n")
            + QLatin1String(gridStart) + QStringLiteral("Index Structure</B></TH></TR>\n");
        for (MVCModel* column : index->getModels(QString(), QString(), QStringLiteral("PMIndexColumn"), -1)) {
            // Uniqueness belongs to the index but is repeated in each column's row, so a unique
            // index over two columns shows "Unique" twice.
            page += QStringLiteral("<TR BGCOLOR=\"white\" CLASS=\"TableRowColor\">\n<TD>") + esc(column->getName())
                + QLatin1Char(' ') + esc(static_cast<PMIndexColumn*>(column)->getOrder()) + QStringLiteral("</TD>\n<TD>")
                + (index->getUnique() ? QStringLiteral("Unique") : QString()) + QStringLiteral("</TD>\n</TR>\n");
        }
        page += QStringLiteral("       </TABLE>\n");
    }
    return doWritePage(exporter, page, bodyOnly);
}

QString PMTableBase::doWritePage(MVCExportHTML* exporter, QString page, bool bodyOnly)
{
    // A body for embedding, or a call without an exporter, gets the text back without the footer
    // and nothing is written.
    if (bodyOnly || !exporter)
        return page;
    page += QLatin1String(footer);
    const QString name = PMExportFiles::getPageFileName(exporter, this);
    // A failed write is reported under the page's file name and yields an empty string, so callers
    // can tell it from a written page, whose full text is returned.
    if (!exporter->writeFile(name, page)) {
        exporter->reportFailure(name);
        return QString();
    }
    return page;
}
