// PMModel: the HTML documentation of the model. The model writes the frame page, the object list,
// the summary with the pictures of the diagram and the style sheet; each object writes its own
// page. In print mode the same texts are made without writing anything, and the pictures are
// handed to the printed report under the names the texts give them. Every text of the model goes
// into the pages escaped, and the pages of objects are named by the export's one mapping
// (PMExportFiles).
#include "DDiagramEditor.h"
#include "DDiagramEditorCanvas.h"
#include "DPanner.h"
#include "FGWReport.h"
#include "MVCExportHTML.h"
#include "MVCProgress.h"
#include "ModalSeam.h"
#include "PMExportFiles.h"
#include "PMModel.h"
#include "PMTrigger.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QTemporaryFile>

#include <cerrno>
#include <sys/stat.h>

#include <vector>

namespace {

const char* const kDocType = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n";

const char* const kStyleSheet
    = "/* Vantorel style sheet */\n"
      "\n"
      "/* Define colors, fonts and other style attributes here to override the defaults */\n"
      "\n"
      "/* Page background color */\n"
      "body { background-color: #FFFFFF }\n"
      "\n"
      "/* Headings */\n"
      "h1 { font-size: 145% }\n"
      "\n"
      "/* Table colors */\n"
      ".TableHeadingColor     { background: #CCCCFF } /* Dark mauve */\n"
      ".TableSubHeadingColor  { background: #EEEEFF } /* Light mauve */\n"
      ".TableRowColor         { background: #FFFFFF } /* White */\n"
      "\n"
      "/* Font used in left-hand frame lists */\n"
      ".FrameTitleFont   { font-size: 100%; font-family: Helvetica, Arial, sans-serif }\n"
      ".FrameHeadingFont { font-size:  90%; font-family: Helvetica, Arial, sans-serif }\n"
      ".FrameItemFont    { font-size:  90%; font-family: Helvetica, Arial, sans-serif }\n"
      "\n"
      "/* Navigation bar fonts and colors */\n"
      ".NavBarCell1    { background-color:#EEEEFF;} /* Light mauve */\n"
      ".NavBarCell1Rev { background-color:#00008B;} /* Dark Blue */\n"
      ".NavBarFont1    { font-family: Arial, Helvetica, sans-serif; color:#000000;}\n"
      ".NavBarFont1Rev { font-family: Arial, Helvetica, sans-serif; color:#FFFFFF;}\n"
      "\n"
      ".NavBarCell2    { font-family: Arial, Helvetica, sans-serif; background-color:#FFFFFF;}\n"
      ".NavBarCell3    { font-family: Arial, Helvetica, sans-serif; background-color:#FFFFFF;}\n";

const char* const kStyleLink
    = "<LINK REL=\"stylesheet\" TYPE=\"text/css\" HREF=\"stylesheet.css\" TITLE=\"Style\">\n";

QString esc(const QString& text)
{
    return MVCExportHTML::escape(text);
}

// The meta elements every page starts its head with: keywords, description and content type.
QString getMeta(const char* description)
{
    return QStringLiteral("<META NAME=\"keywords\" CONTENT=\"Vantorel\">\n<META NAME=\"description\" CONTENT=\"")
        + QLatin1String(description)
        + QStringLiteral("\">\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf8\">\n");
}

// One row of the summary: label and value, each with a blank before and after.
QString getSummaryRow(const QString& label, const QString& value)
{
    return QStringLiteral("<TR BGCOLOR=\"white\" CLASS=\"TableRowColor\">\n<TD> ") + label
        + QStringLiteral(" </TD>\n<TD> ") + value + QStringLiteral(" </TD>\n</TR>\n");
}

// Writes a page of the model into the export folder; a file that cannot be written is reported.
bool doWritePage(MVCExportHTML* exporter, const QString& fileName, const QString& text)
{
    if (exporter->writeFile(fileName, text))
        return true;
    exporter->reportFailure(fileName);
    return false;
}

// Makes the folder `directory` with the folders above it that are not there; false with the
// system's reason for the first that cannot be made ("Read-only file system").
bool makeFolder(const QString& directory, QString* reason)
{
    QStringList missing;
    for (QString path = QDir::cleanPath(QFileInfo(directory).absoluteFilePath()); !QFileInfo::exists(path);) {
        missing.prepend(path);
        const QString above = QFileInfo(path).path();
        if (above == path)
            break;
        path = above;
    }
    for (const QString& path : missing) {
        if (::mkdir(QFile::encodeName(path).constData(), 0777) != 0 && errno != EEXIST) {
            *reason = qt_error_string(errno);
            return false;
        }
    }
    return true;
}

// Whether files can be made in `directory`: it is a folder and a file can be created in it;
// false with the system's reason otherwise.
bool isWritableFolder(const QString& directory, QString* reason)
{
    const QFileInfo info(directory);
    if (!info.isDir()) {
        *reason = qt_error_string(info.exists() ? ENOTDIR : ENOENT);
        return false;
    }
    QTemporaryFile probe(QDir(directory).filePath(QStringLiteral(".vantorel-export-XXXXXX")));
    if (probe.open())
        return true;
    *reason = probe.errorString();
    return false;
}

// The model's own files: the summary, the object list, the frame page and the style sheet; false
// when one of them could not be written (each is reported). When the frame page fails, the style
// sheet is not tried.
bool doWriteModelFiles(PMModel* model, MVCExportHTML* exporter)
{
    const bool summary = !model->getExportModelDetails(exporter, false).isEmpty();
    const bool list = !model->getExportObjectsList(exporter, false).isEmpty();
    const QString frames = QLatin1String(kDocType) + QStringLiteral("<html>\n<head>\n") + getMeta("Documentation page")
        + QStringLiteral("<title> Documentation </title>\n</head>\n"
                         "<FRAMESET cols=\"20%,80%\" title=\"\">\n"
                         "<FRAME src=\"allobjects-frame.html\" name=\"objectsFrame\" title=\"All objects\">\n"
                         "<FRAME src=\"summary.html\" name=\"classFrame\" title=\"Summary objects\" scrolling=\"yes\">\n"
                         "</FRAMESET>\n</html>\n");
    if (!doWritePage(exporter, QStringLiteral("index.html"), frames))
        return false;
    return doWritePage(exporter, QStringLiteral("stylesheet.css"), QLatin1String(kStyleSheet)) && summary && list;
}

// The text of an object's entry in the list of all objects: its name; a trigger's also names its
// table, for triggers of one name on several tables.
QString getListEntry(MVCModel* object)
{
    auto* trigger = qobject_cast<PMTrigger*>(object);
    const QString table = trigger ? trigger->getTableName() : QString();
    return table.isEmpty() ? object->getName() : object->getName() + QStringLiteral(" on ") + table;
}

// The pages of the objects of `className`, in the model's order.
QStringList getPages(PMModel* model, MVCExportHTML* exporter, bool printMode, const char* className)
{
    QStringList pages;
    for (MVCModel* object : model->getModels(QString(), QString(), QString::fromLatin1(className), -1))
        pages << object->getExportDescription(exporter, printMode);
    return pages;
}

} // namespace

bool PMModel::slotExportHTML()
{
    // The folder may be a new one: the export makes it.
    const QString directory = ModalSeam::getDirectoryToWrite(nullptr, QString(), QString());
    if (directory.isEmpty())
        return false;
    // A folder that cannot be made, or takes no files, is said once, before anything is written.
    QString reason;
    if (!makeFolder(directory, &reason) || !isWritableFolder(directory, &reason)) {
        doMessageBox(nullptr, QStringLiteral("ERROR"), QStringLiteral("Export..."),
            tr("Failed to write ") + QDir::toNativeSeparators(directory) + QStringLiteral("\n\n") + reason);
        return false;
    }
    PMExportFiles exporter(this, directory);
    exporter.setBatched(true);
    // The objects that have pages, in the order their pages are written (the order of the kinds
    // of getExportTablesDetails and the others). Each page is written as soon as it is made, and
    // its text and pictures go before the next one is made.
    const std::vector<MVCModel*> objects = PMExportFiles::getPageObjects(this);
    MVCProgress progress(tr("Writing the HTML documentation..."), int(objects.size()), getDiagramEditor());
    // Every page tells by an empty text that it could not be written; each one was reported.
    bool written = doWriteModelFiles(this, &exporter);
    for (MVCModel* object : objects) {
        if (!progress.step())
            break;
        written = !object->getExportDescription(&exporter, false).isEmpty() && written;
    }
    written = exporter.finish() && written;
    if (progress.wasCancelled()) {
        // Each file written is whole; together they are no documentation of the whole model.
        const QString text = tr("The HTML export was cancelled: %1 of %2 pages of objects were written to %3; "
                                "the documentation there is not complete.")
                                 .arg(progress.getDone())
                                 .arg(objects.size())
                                 .arg(QDir::toNativeSeparators(directory));
        doMessageBox(nullptr, QStringLiteral("WARNING"), QStringLiteral("Export..."), text);
        return false;
    }
    return written;
}

QString PMModel::getExportDescription(MVCExportHTML* exporter)
{
    doWriteModelFiles(this, exporter);
    return QString();
}

QString PMModel::getExportModelDetails(MVCExportHTML* exporter, bool printMode)
{
    const QString preview = QStringLiteral("pics/preview.png");
    QString page = QLatin1String(kDocType) + QStringLiteral("<html>\n<head>\n") + getMeta("Summary page")
        + QStringLiteral("<title> Summary </title>\n") + QLatin1String(kStyleLink)
        + QStringLiteral("</head>\n<body BGCOLOR=\"white\">\n<BR>\n<BR>\n<BR>\n"
                         "<TABLE BORDER=\"1\" WIDTH=\"100%\" CELLPADDING=\"3\" CELLSPACING=\"0\" SUMMARY=\"\">\n"
                         "<TR BGCOLOR=\"#CCCCFF\" CLASS=\"TableHeadingColor\">\n"
                         "<TH ALIGN=\"left\" COLSPAN=\"2\"><FONT SIZE=\"+2\"><B>Model Summary</B></FONT></TH>\n</TR>\n");
    page += getSummaryRow(QStringLiteral("Preview"), QStringLiteral("<A HREF=pics/vt_diagram.png><IMG SRC=") + preview
            + QStringLiteral("></A>"));
    page += getSummaryRow(QStringLiteral("Name"), esc(getName()));
    page += getSummaryRow(QStringLiteral("DataBase Type"), esc(getDatabaseType()));
    page += getSummaryRow(QStringLiteral("DataBase"), esc(getDatabaseName()));
    // The spacer between the model's names and its history: an empty cell in a row of its own.
    page += QStringLiteral("<TR>\n<TD></TD>\n</TR>\n");
    page += getSummaryRow(QStringLiteral("Author"), esc(getAuthor()));
    page += getSummaryRow(QStringLiteral("Version"), esc(getModelVersion()));
    page += getSummaryRow(QStringLiteral("Created"), esc(getCreationDate().toString(Qt::TextDate)));
    page += getSummaryRow(QStringLiteral("Modification"), esc(getModificationDate().toString(Qt::TextDate)));
    page += QStringLiteral("</TABLE>\n</body>\n</html>\n");

    const QPixmap* overview = panner && panner->ppixmap ? panner->ppixmap : nullptr;
    if (printMode) {
        // Without an overview the summary shows no preview, not the one of an earlier run.
        FGWReport::setImageResource(preview, overview ? overview->toImage() : QImage());
        return page;
    }
    const QString pictures = exporter->getFilePath(QStringLiteral("pics"));
    if (!QFileInfo(pictures).isDir())
        QDir().mkpath(pictures); // a failure shows as missing pictures
    if (!doWritePage(exporter, QStringLiteral("summary.html"), page))
        return QString();
    // Pictures that cannot be saved are not reported: the page then shows none.
    if (overview)
        exporter->writePicture(preview, overview->toImage());
    // The whole diagram is drawn and written band by band: its picture may be far larger than
    // the memory the rest of the export takes.
    if (DDiagramEditorCanvas* canvas = getEditorContainer())
        exporter->writeStream(QStringLiteral("pics/vt_diagram.png"),
            [canvas](QIODevice* device, QString* error) { return canvas->doWritePicture(device, error); });
    return page;
}

QString PMModel::getExportObjectsList(MVCExportHTML* exporter, bool printMode)
{
    struct Section
    {
        const char* heading;
        const char* className;
        bool supported;
    };
    const Section sections[] = {{"All Tables", "PMTableNormal", true}, {"All Views", "PMView", getSupportsViews()},
        {"All Procedures", "PMProcedure", getSupportsProcedures()},
        {"All Functions", "PMFunction", getSupportsFunctions()},
        {"All Sequences", "PMSequence", getSupportsSequences()},
        {"All Triggers", "PMTrigger", getSupportsTriggers()}, {"All Domains", "PMDomain", getSupportsDomains()},
        {"All Inheritances", "PMTableDerived", getSupportsInheritance()}};
    QString page = QLatin1String(kDocType) + QStringLiteral("<html>\n<head>\n") + getMeta("All objects page")
        + QStringLiteral("<title> All objects </title>\n") + QLatin1String(kStyleLink)
        + QStringLiteral("</head>\n<body BGCOLOR=\"white\">\n");
    for (const Section& section : sections) {
        const std::list<MVCModel*> objects
            = getModels(QString(), QString(), QString::fromLatin1(section.className), -1);
        // The tables are always listed; the other kinds when the dialect has them and they exist.
        if (&section != sections && (!section.supported || objects.empty()))
            continue;
        page += QStringLiteral("<FONT size=\"+1\" CLASS=\"FrameHeadingFont\"><B>") + QLatin1String(section.heading)
            + QStringLiteral("</B></FONT>\n<BR>\n<TABLE BORDER=\"0\" WIDTH=\"100%\" SUMMARY=\"\">\n<TR>\n"
                             "<TD NOWRAP><FONT CLASS=\"FrameItemFont\">\n");
        for (MVCModel* object : objects) {
            page += QStringLiteral("<A HREF=\"")
                + esc(PMExportFiles::getLink(PMExportFiles::getPageFileName(exporter, object)))
                + QStringLiteral("\" title=\"class in &lt;Unnamed&gt;\" target=\"classFrame\">")
                + esc(getListEntry(object)) + QStringLiteral("</A>\n<BR>\n");
        }
        page += QStringLiteral("</FONT></TD>\n</TR>\n</TABLE>\n");
    }
    page += QStringLiteral("</body>\n</html>\n");
    if (!printMode && !doWritePage(exporter, QStringLiteral("allobjects-frame.html"), page))
        return QString();
    return page;
}

QStringList PMModel::getExportTablesDetails(MVCExportHTML* exporter, bool printMode)
{
    return getPages(this, exporter, printMode, "PMTableNormal");
}

QStringList PMModel::getExportViewsDetails(MVCExportHTML* exporter, bool printMode)
{
    return getPages(this, exporter, printMode, "PMView");
}

QStringList PMModel::getExportFunctionsDetails(MVCExportHTML* exporter, bool printMode)
{
    return getPages(this, exporter, printMode, "PMFunction");
}

QStringList PMModel::getExportProceduresDetails(MVCExportHTML* exporter, bool printMode)
{
    return getPages(this, exporter, printMode, "PMProcedure");
}

QStringList PMModel::getExportSequencesDetails(MVCExportHTML* exporter, bool printMode)
{
    return getPages(this, exporter, printMode, "PMSequence");
}

QStringList PMModel::getExportTriggersDetails(MVCExportHTML* exporter, bool printMode)
{
    return getPages(this, exporter, printMode, "PMTrigger");
}

QStringList PMModel::getExportDomainsDetails(MVCExportHTML* exporter, bool printMode)
{
    return getPages(this, exporter, printMode, "PMDomain");
}

QStringList PMModel::getExportInheritancesDetails(MVCExportHTML* exporter, bool printMode)
{
    return getPages(this, exporter, printMode, "PMTableDerived");
}
