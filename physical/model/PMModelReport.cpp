// PMModel: the printed report. The print command prints the pages of the HTML documentation (the
// summary, the object list and the page of every object, in print mode) on the printer of the
// model's editor; the plain-text operations print line by line into a report of their own.
#include "DDiagramEditor.h"
#include "DDiagramEditorCanvas.h"
#include "DHandle.h"
#include "FGWReport.h"
#include "MVCProgress.h"
#include "ModalSeam.h"
#include "PMExportFiles.h"
#include "PMObjectParts.h"
#include "PMModel.h"
#include "PMReference.h"
#include "PMReport.h"
#include "PMTableBase.h"
#include "PMView.h"
#include "PrintedFile.h"

#include <QImage>

#include <vector>

namespace {

// An empty line, the heading and an empty line in bold; the report goes on in its font.
void printHeading(PMReport* report, const QString& heading)
{
    PMObjectParts::doPrintHeading(report, heading, true);
}

QString orUnknown(const QString& name)
{
    return name.isEmpty() ? QStringLiteral("unknown") : name;
}

void printNames(PMReport* report, const std::list<MVCModel*>& objects)
{
    for (MVCModel* object : objects)
        report->PrintLine(orUnknown(object->getName()), true, false);
}

} // namespace

void PMModel::doPrintReport()
{
    DDiagramEditorCanvas* canvas = getEditorContainer();
    if (!canvas || !canvas->PrintSetup())
        return;
    // A print into a file goes to a temporary file first: a report cut short leaves none.
    PrintedFile file(&canvas->printer);
    PMReport report(&canvas->printer, this);
    if (!file.isReady() || !report.Begin()) {
        ModalSeam::critical(nullptr, QStringLiteral("Vantorel"), tr("Could not begin printing."));
        return;
    }
    report.setMarginLeft(canvas->nMarginLeft);
    report.setMarginRight(canvas->nMarginRight);
    report.setMarginTop(canvas->nMarginTop);
    report.setMarginBottom(canvas->nMarginBottom);
    emit signalInitializeProgress(int(getModels(QString(), QString(), QString(), -1).size()));
    // The pages of the objects, in the order of getExportTablesDetails and the others, each made
    // and printed before the next: only one page and its picture are held at a time. The window
    // answers throughout, also between the pages of the summary and the list of objects.
    const std::vector<MVCModel*> objects = PMExportFiles::getPageObjects(this);
    MVCProgress progress(tr("Printing the report..."), int(objects.size()), getDiagramEditor());
    PMExportFiles exporter(this, QString());
    report.printHTML(getExportModelDetails(&exporter, true), true, true);
    if (!report.wasStopped()) {
        emit signalUpdateProgress();
        report.printHTML(getExportObjectsList(&exporter, true), true, true);
    }
    int printed = 0; // the pages of objects printed whole
    if (!report.wasStopped()) {
        emit signalUpdateProgress();
        for (MVCModel* object : objects) {
            if (!progress.step())
                break;
            report.printHTML(object->getExportDescription(&exporter, true), true, true);
            FGWReport::setImageResource(
                PMExportFiles::getLink(PMExportFiles::getPictureFileName(&exporter, object)), QImage());
            if (report.wasStopped())
                break;
            ++printed;
            emit signalUpdateProgress();
        }
    }
    emit signalDoneProgress();
    if (progress.wasCancelled() || report.wasStopped()) {
        canvas->printer.abort();
        report.End();
        file.cancel();
        ModalSeam::warning(nullptr, QStringLiteral("Vantorel"),
            tr("The printing of the report was cancelled after %1 of %2 pages of objects: the report is not "
               "complete.")
                .arg(printed)
                .arg(objects.size()));
        return;
    }
    canvas->finishPrint(&file, report.End());
}

void PMModel::doPrintModelDetails(PMReport* report)
{
    printHeading(report, QStringLiteral("MODEL"));
    const QStringList items = {QStringLiteral("Name:"), getName(), QStringLiteral("Database Type:"), getDatabaseType(),
        QStringLiteral("Database:"), getDatabaseName(), QStringLiteral("Author:"), getAuthor()};
    for (qsizetype i = 0; i < items.size(); i += 2) {
        report->PrintLine(items.at(i), true, false);
        report->PrintLine(QString(), true, false);
        report->PrintLine(items.at(i + 1), true, false);
        report->PrintLine(QString(), true, false);
    }
    report->PrintLine(QStringLiteral("Comment:"), true, false);
    report->PrintLine(QString(), true, false);
    report->PrintLine(getComment().trimmed(), true, true);
}

void PMModel::doPrintTableList(PMReport* report)
{
    printHeading(report, QStringLiteral("TABLES"));
    printNames(report, getModels(QString(), QString(), QStringLiteral("PMTableNormal"), -1));
}

void PMModel::doPrintViewList(PMReport* report)
{
    printHeading(report, QStringLiteral("VIEWS"));
    printNames(report, getModels(QString(), QString(), QStringLiteral("PMView"), -1));
}

void PMModel::doPrintReferenceList(PMReport* report)
{
    printHeading(report, QStringLiteral("REFERENCES"));
    // A reference is found from the box end of its glue: a sink handle glued to the line's start.
    for (MVCModel* object : getModels(QString(), QString(), QStringLiteral("DHandle"), -1)) {
        auto* handle = static_cast<DHandle*>(object);
        if (handle->getHandleConnectType() != DHandle::connectSink || !handle->sink)
            continue;
        DHandle* other = handle->sink;
        if (other->getHandleType() != DHandle::handleBegin)
            continue;
        if (auto* reference = qobject_cast<PMReference*>(other->getParent()))
            report->PrintLine(orUnknown(reference->getName()), true, false);
    }
}

void PMModel::doPrintTableDetails(PMReport* report)
{
    printHeading(report, QStringLiteral("TABLE DETAILS"));
    for (MVCModel* table : getModels(QString(), QString(), QStringLiteral("PMTableNormal"), -1))
        static_cast<PMTableBase*>(table)->doPrint(report);
}

void PMModel::doPrintViewDetails(PMReport* report)
{
    printHeading(report, QStringLiteral("VIEW DETAILS"));
    for (MVCModel* view : getModels(QString(), QString(), QStringLiteral("PMView"), -1))
        static_cast<PMView*>(view)->doPrint(report);
}
