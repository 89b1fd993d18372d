// Printing a physical model as the user does it: the page set-up chosen in Page Setup, then File >
// Print of the diagram or Print Report, into a PDF read back word by word with its place on the
// page (pdftotext -bbox, poppler-utils). On small and large papers, upright and lying, with odd
// margins, every word of every page lies inside the margins set and every table's name is
// printed. A large model prints with a progress dialog whose Cancel stops at the next page and
// leaves no file; a print killed halfway leaves no file under its name, and the next print clears
// what it left.
#include "DDiagramEditor.h"
#include "DDiagramEditorCanvas.h"
#include "HkPageSetupDialog.h"
#include "MVCProgress.h"
#include "ModalSeam.h"
#include "PMExportFiles.h"
#include "PMFixture.h"
#include "PMReport.h"
#include "PrintedFile.h"
#include "TSModel.h"
#include "TabWidget.h"
#include "ProgramStart.h"
#include "SmallDisk.h"
#include "VtTest.h"

#include <QDir>
#include <QElapsedTimer>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <csignal>

using namespace pmfixture;

namespace {

// A word of a printed page and its box, in points from the page's top left corner.
struct Word
{
    QString text;
    QRectF box;
};

struct Page
{
    QSizeF size;
    QList<Word> words;
};

// The pages of a PDF as pdftotext reads them.
QList<Page> readPages(const QString& pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        return {};
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    static const QRegularExpression pageTag(QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">"));
    static const QRegularExpression wordTag(QStringLiteral(
        "<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" xMax=\"([-0-9.]+)\" yMax=\"([-0-9.]+)\">([^<]*)</word>"));
    QList<Page> pages;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (const auto page = pageTag.match(line); page.hasMatch()) {
            pages.append({QSizeF(page.captured(1).toDouble(), page.captured(2).toDouble()), {}});
        } else if (const auto word = wordTag.match(line); word.hasMatch() && !pages.isEmpty()) {
            const QPointF from(word.captured(1).toDouble(), word.captured(2).toDouble());
            const QPointF to(word.captured(3).toDouble(), word.captured(4).toDouble());
            pages.last().words.append({word.captured(5), QRectF(from, to)});
        }
    }
    return pages;
}

double points(double millimetres)
{
    return millimetres * 72.0 / 25.4;
}

// The model with its editor open, as the print commands have it.
struct OpenModel
{
    OpenModel()
    {
        model.setEditorParent(&tabs);
        model.slotOpenEditor();
    }
    hkwidgets::TabWidget tabs;
    TSModel model;
};

// Page Setup as the user fills it in: the paper, its orientation and the margins in millimetres.
void pageSetup(TSModel& model, QPageSize::PageSizeId paper, bool portrait, const QMarginsF& margins)
{
    ModalSeam::ScriptedAnswers answers;
    answers.push(ModalSeam::Answer::accept([&](QDialog* shown) {
        auto* dialog = qobject_cast<HkPageSetupDialog*>(shown);
        QVERIFY(dialog);
        dialog->setPageSize(paper);
        dialog->setOrientation(portrait ? QPageLayout::Portrait : QPageLayout::Landscape);
        dialog->portrait = portrait;
        dialog->setPageUnit(1);
        dialog->setMarginLeft(margins.left());
        dialog->setMarginRight(margins.right());
        dialog->setMarginTop(margins.top());
        dialog->setMarginBottom(margins.bottom());
        QCOMPARE(dialog->getMarginsProblem(), QString());
    }));
    model.getDiagramEditor()->slotPageSetup();
    QCOMPARE(answers.requests().size(), 1);
}

// Tables named t_000, t_001 ... placed well inside the pages of the diagram, `perPage` on a page
// (fewer where no more fit), page after page down the diagram; each with two columns.
QStringList addTables(TSModel& model, int count, int perPage)
{
    DDiagramEditorCanvas* canvas = model.getEditorContainer();
    const QSize page = canvas->getPageSize();
    const int across = qMax(1, (page.width() - 40) / 120);
    const int down = qMax(1, (page.height() - 40) / 90);
    perPage = qMin(perPage, across * down);
    QStringList names;
    for (int i = 0; i < count; ++i) {
        const int onPage = i % perPage;
        const int pageIndex = i / perPage;
        const int x = canvas->nBorder + 20 + (onPage % across) * 120;
        const int y = canvas->nBorder + pageIndex * page.height() + 20 + (onPage / across) * 90;
        const QString name = QStringLiteral("t_%1").arg(i, 3, 10, QLatin1Char('0'));
        PMTableNormal* t = table(model, name, QRect(x, y, 100, 60));
        column(t, QStringLiteral("id"));
        column(t, QStringLiteral("note"), QStringLiteral("VARCHAR2"), QStringLiteral("40"));
        names << name;
    }
    canvas->ensurePages();
    return names;
}

// Prints through the printer's dialog into `pdf`: the diagram, or the report.
void print(TSModel& model, const QString& pdf, bool report, ModalSeam::ScriptedAnswers* answers)
{
    DDiagramEditorCanvas* canvas = model.getEditorContainer();
    canvas->printer.setOutputFormat(QPrinter::PdfFormat);
    canvas->printer.setOutputFileName(pdf);
    // The printer's dialog shows the file it prints into, and OK takes it.
    answers->push(ModalSeam::Answer::accept([](QDialog* dialog) { dialog->show(); }));
    if (report)
        model.doPrintReport();
    else
        model.getDiagramEditor()->slotPrint();
}

// The files of `dir`, hidden ones too.
QStringList filesIn(const QString& dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// The printed report, noting each time it lets the window answer (and the pages begun by then),
// and saying stop at the turn `stopAt` (counted from 1; 0: never).
class TurnsReport : public PMReport
{
public:
    TurnsReport(QPrinter* printer, PMModel* model, int stopAt)
        : PMReport(printer, model)
        , nStopAt(stopAt)
    { }
    bool keepGoing() override
    {
        pagesAtTurn.append(nPagesBegun);
        QCoreApplication::processEvents();
        return nStopAt == 0 || pagesAtTurn.size() < nStopAt;
    }
    void PageHeader() override
    {
        ++nPagesBegun;
        PMReport::PageHeader();
    }
    // The pages begun after the first.
    int getPagesBegun() const { return nPagesBegun; }
    QList<int> pagesAtTurn;

private:
    int nStopAt;
    int nPagesBegun = 0;
};

} // namespace

class TestPMPrint : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder;

private slots:
    void initTestCase()
    {
        vttest::freshHome();
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
        QProcess probe;
        probe.start(QStringLiteral("pdftotext"), {QStringLiteral("-v")});
        if (!probe.waitForFinished(10000))
            QSKIP("pdftotext (poppler-utils) is not installed");
    }

    void insideTheMargins_data();
    void insideTheMargins();
    void marginsKept();
    void paperTooSmallRefused();
    void printLeavesModelUnchanged();
    void cancelled_data();
    void cancelled();
    void listOfObjectsAnswers_data();
    void listOfObjectsAnswers();
    void listOfObjectsLaidOutAside();
    void killedLeavesNoFile();
    void fullDisk_data();
    void fullDisk();
    void killedChild();
};

void TestPMPrint::insideTheMargins_data()
{
    QTest::addColumn<bool>("report");
    QTest::addColumn<int>("paper");
    QTest::addColumn<bool>("portrait");
    QTest::addColumn<QMarginsF>("margins"); // left, top, right, bottom in millimetres
    const struct
    {
        const char* name;
        QPageSize::PageSizeId paper;
        bool portrait;
        QMarginsF margins;
    } papers[] = {
        {"A4, 25 mm", QPageSize::A4, true, QMarginsF(25, 25, 25, 25)},
        {"A4, odd margins", QPageSize::A4, true, QMarginsF(40, 7.5, 12, 33)},
        {"A4 lying, 40 mm right", QPageSize::A4, false, QMarginsF(10, 20, 40, 15)},
        {"A6, 20 mm", QPageSize::A6, true, QMarginsF(20, 20, 20, 20)},
        {"A7, 5 mm", QPageSize::A7, true, QMarginsF(5, 5, 5, 5)},
        {"Ledger lying", QPageSize::Ledger, false, QMarginsF(30, 12, 18, 25)},
        {"Ledger upright", QPageSize::Ledger, true, QMarginsF(15, 15, 15, 15)},
        {"A2, wide margins", QPageSize::A2, true, QMarginsF(60, 80, 55, 70)},
    };
    for (const auto& paper : papers) {
        QTest::addRow("report, %s", paper.name) << true << int(paper.paper) << paper.portrait << paper.margins;
        QTest::addRow("diagram, %s", paper.name) << false << int(paper.paper) << paper.portrait << paper.margins;
    }
}

// Every word of every printed page lies inside the margins set, on a page of the paper and
// orientation chosen, and every table's name is printed.
void TestPMPrint::insideTheMargins()
{
    QFETCH(bool, report);
    QFETCH(int, paper);
    QFETCH(bool, portrait);
    QFETCH(QMarginsF, margins);
    vttest::freshHome();
    OpenModel open;
    TSModel& model = open.model;
    model.setName(QStringLiteral("Printed model with a name long enough to need the whole width of a small page"));
    pageSetup(model, QPageSize::PageSizeId(paper), portrait, margins);
    const QStringList names = addTables(model, 24, 5);
    ModalSeam::ScriptedAnswers answers;
    const QString dir = QDir(folder->path()).filePath(QStringLiteral("margins"));
    QVERIFY(QDir().mkpath(dir));
    const QString pdf = QDir(dir).filePath(QStringLiteral("print.pdf"));
    QFile::remove(pdf);
    print(model, pdf, report, &answers);
    QVERIFY2(answers.requests().size() == 1, qPrintable(answers.requests().constLast().title + ": " + answers.requests().constLast().text));

    const QList<Page> pages = readPages(pdf);
    QVERIFY2(pages.size() >= (report ? 3 : 5), qPrintable(QString::number(pages.size())));
    QSizeF paperSize = QPageSize(QPageSize::PageSizeId(paper)).size(QPageSize::Point);
    if ((paperSize.width() > paperSize.height()) == portrait)
        paperSize.transpose();
    const double slack = 1.5;
    QStringList printed;
    for (int i = 0; i < pages.size(); ++i) {
        const Page& page = pages.at(i);
        QVERIFY2(qAbs(page.size.width() - paperSize.width()) < 2 && qAbs(page.size.height() - paperSize.height()) < 2,
            qPrintable(QStringLiteral("page %1 is %2 x %3").arg(i + 1).arg(page.size.width()).arg(page.size.height())));
        const QRectF body(QPointF(points(margins.left()) - slack, points(margins.top()) - slack),
            QPointF(page.size.width() - points(margins.right()) + slack,
                page.size.height() - points(margins.bottom()) + slack));
        QVERIFY2(!page.words.isEmpty() || !report, qPrintable(QStringLiteral("page %1 is empty").arg(i + 1)));
        for (const Word& word : page.words) {
            QVERIFY2(body.contains(word.box),
                qPrintable(QStringLiteral("page %1: \"%2\" at %3,%4-%5,%6 is outside %7,%8-%9,%10")
                               .arg(i + 1)
                               .arg(word.text)
                               .arg(word.box.left())
                               .arg(word.box.top())
                               .arg(word.box.right())
                               .arg(word.box.bottom())
                               .arg(body.left())
                               .arg(body.top())
                               .arg(body.right())
                               .arg(body.bottom())));
            printed << word.text;
        }
    }
    for (const QString& name : names)
        QVERIFY2(printed.contains(name), qPrintable(name));
    if (report) {
        // The page heading holds no more than the line it has: the report's pages are not a run
        // of headings.
        QVERIFY2(pages.size() < 200, qPrintable(QString::number(pages.size())));
        QVERIFY(printed.contains(QStringLiteral("Summary")));
    }
    QCOMPARE(filesIn(dir), QStringList({QStringLiteral("print.pdf")}));
}

// The page set-up comes back as set in the next editor (the model opened again).
void TestPMPrint::marginsKept()
{
    vttest::freshHome();
    {
        OpenModel open;
        pageSetup(open.model, QPageSize::Ledger, false, QMarginsF(12.5, 7, 40, 33));
        DDiagramEditorCanvas* canvas = open.model.getEditorContainer();
        QVERIFY(!canvas->isPrintPortrait());
    }
    OpenModel again;
    DDiagramEditorCanvas* canvas = again.model.getEditorContainer();
    QCOMPARE(canvas->nMarginLeft, 12.5);
    QCOMPARE(canvas->nMarginTop, 7.0);
    QCOMPARE(canvas->nMarginRight, 40.0);
    QCOMPARE(canvas->nMarginBottom, 33.0);
    QVERIFY(!canvas->isPrintPortrait());
    QCOMPARE(canvas->printer.pageLayout().pageSize().id(), QPageSize::Ledger);
    const QMarginsF margins = canvas->printer.pageLayout().margins(QPageLayout::Millimeter);
    QVERIFY(qAbs(margins.left() - 12.5) < 0.01 && qAbs(margins.right() - 40) < 0.01);
    // The Page Setup shows them.
    ModalSeam::ScriptedAnswers answers;
    answers.push(ModalSeam::Answer::reject([](QDialog* shown) {
        auto* dialog = qobject_cast<HkPageSetupDialog*>(shown);
        QVERIFY(dialog);
        QCOMPARE(dialog->getMarginLeft(), 12.5);
        QCOMPARE(dialog->getMarginBottom(), 33.0);
        QVERIFY(dialog->m_pradioBoxLandscape->isChecked());
    }));
    again.model.getDiagramEditor()->slotPageSetup();
    QCOMPARE(answers.requests().size(), 1);
}

// A paper too small to print on, chosen in the printer's dialog (Page Setup refuses it itself), is
// refused with the reason before anything is printed.
void TestPMPrint::paperTooSmallRefused()
{
    for (const bool report : {false, true}) {
        vttest::freshHome();
        OpenModel open;
        addTables(open.model, 3, 3);
        DDiagramEditorCanvas* canvas = open.model.getEditorContainer();
        const QString dir = QDir(folder->path()).filePath(QStringLiteral("small"));
        QVERIFY(QDir().mkpath(dir));
        canvas->printer.setOutputFormat(QPrinter::PdfFormat);
        canvas->printer.setOutputFileName(QDir(dir).filePath(QStringLiteral("small.pdf")));
        ModalSeam::ScriptedAnswers answers;
        answers.push(ModalSeam::Answer::accept([canvas](QDialog* dialog) {
            dialog->show();
            canvas->printer.setPageSize(QPageSize(QPageSize::A9));
        }));
        if (report)
            open.model.doPrintReport();
        else
            open.model.getDiagramEditor()->slotPrint();
        QCOMPARE(answers.requests().size(), 2);
        const QString text = answers.requests().at(1).text;
        QVERIFY2(text.startsWith(QStringLiteral("The page leaves "))
                && text.endsWith(QStringLiteral(" mm inside its margins, too little to print on: at least 60 x 80 mm "
                                                "must be left (File > Page Setup).")),
            qPrintable(text));
        QCOMPARE(filesIn(dir), QStringList());
        // The paper goes back, so that the next editor does not start with it.
        canvas->printer.setPageSize(QPageSize(QPageSize::A4));
    }
}

// Printing changes nothing in the model: an unchanged model stays unchanged.
void TestPMPrint::printLeavesModelUnchanged()
{
    vttest::freshHome();
    OpenModel open;
    addTables(open.model, 3, 3);
    open.model.setModified(false);
    ModalSeam::ScriptedAnswers answers;
    const QString pdf = QDir(folder->path()).filePath(QStringLiteral("unchanged.pdf"));
    print(open.model, pdf, false, &answers);
    QVERIFY(!open.model.getModified());
    print(open.model, pdf, true, &answers);
    QVERIFY(!open.model.getModified());
    QFile::remove(pdf);
}

void TestPMPrint::cancelled_data()
{
    QTest::addColumn<bool>("report");
    QTest::addColumn<int>("updates"); // the report's parts printed when Cancel is clicked
    QTest::addColumn<int>("pages"); // the progress at which Cancel is clicked
    QTest::newRow("diagram, after 3 pages") << false << -1 << 3;
    QTest::newRow("report, in the list of objects") << true << 1 << 0;
    QTest::newRow("report, after 3 pages of objects") << true << -1 << 3;
}

// A print of 2,000 tables shows its progress; Cancel, clicked from inside the print once it has
// come so far, is taken at the next page: nothing more is printed and no file is left.
void TestPMPrint::cancelled()
{
    QFETCH(bool, report);
    QFETCH(int, updates);
    QFETCH(int, pages);
    vttest::freshHome();
    OpenModel open;
    TSModel& model = open.model;
    addTables(model, 2000, 20);
    const int showAfter = MVCProgress::setShowAfter(0);
    const int answerEvery = MVCProgress::setAnswerEvery(0);
    auto restore = qScopeGuard([&] {
        MVCProgress::setShowAfter(showAfter);
        MVCProgress::setAnswerEvery(answerEvery);
    });
    QSignalSpy update(&model, &DDiagram::signalUpdateProgress);
    int clickedAt = -1;
    int clickedUpdates = -1;
    int mostSeen = -1;
    int answered = 0;
    QTimer tick;
    tick.setInterval(0);
    connect(&tick, &QTimer::timeout, this, [&] {
        ++answered;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QProgressDialog*>(widget);
            if (!dialog || !dialog->isVisible() || dialog->objectName() != QLatin1String(MVCProgress::dialogName))
                continue;
            mostSeen = qMax(mostSeen, dialog->value());
            const bool due = updates >= 0 ? update.size() >= updates : dialog->value() >= pages;
            if (due && clickedAt < 0) {
                clickedAt = dialog->value();
                clickedUpdates = int(update.size());
                QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
            }
        }
    });
    ModalSeam::ScriptedAnswers answers;
    const QString dir = QDir(folder->path()).filePath(QStringLiteral("cancelled"));
    QVERIFY(QDir().mkpath(dir));
    const QString pdf = QDir(dir).filePath(QStringLiteral("cancelled.pdf"));
    tick.start();
    print(model, pdf, report, &answers);
    tick.stop();
    QVERIFY(clickedAt >= 0);
    // The window answered page by page, and nothing was printed after the page that was printing.
    QVERIFY2(answered >= 2, qPrintable(QString::number(answered)));
    QVERIFY2(mostSeen <= clickedAt + 1, qPrintable(QStringLiteral("%1 after %2").arg(mostSeen).arg(clickedAt)));
    QCOMPARE(int(update.size()), clickedUpdates);
    QVERIFY(!QFile::exists(pdf));
    QCOMPARE(filesIn(dir), QStringList());
    if (report) {
        QCOMPARE(answers.requests().size(), 2);
        // The pages of objects printed whole: those before the one that was printing.
        const int whole = updates >= 0 ? 0 : clickedAt - 1;
        QVERIFY2(answers.requests().at(1).text.startsWith(
                     QStringLiteral("The printing of the report was cancelled after %1 of 2000").arg(whole)),
            qPrintable(answers.requests().at(1).text));
    } else {
        QCOMPARE(answers.requests().size(), 1);
    }
}

void TestPMPrint::listOfObjectsAnswers_data()
{
    QTest::addColumn<int>("clickAtTick"); // Cancel after so many turns of the loop in the list; -1: after it
    QTest::newRow("Cancel while the list is laid out") << 30;
    QTest::newRow("the whole list, then Cancel") << -1;
}

// The report of 2,000 tables lays out the list of all its objects, one long text, while the window
// answers: from the list's start to the print's end no pause between two turns of the window's
// loop is near the whole time (under two thirds of it, at whatever speed the run goes), and Cancel
// clicked in the list is taken at the next turn, with nothing of the report left.
void TestPMPrint::listOfObjectsAnswers()
{
    QFETCH(int, clickAtTick);
    vttest::freshHome();
    OpenModel open;
    TSModel& model = open.model;
    addTables(model, 2000, 20);
    const int showAfter = MVCProgress::setShowAfter(0);
    const int answerEvery = MVCProgress::setAnswerEvery(0);
    auto restore = qScopeGuard([&] {
        MVCProgress::setShowAfter(showAfter);
        MVCProgress::setAnswerEvery(answerEvery);
    });
    QElapsedTimer clock;
    clock.start();
    qint64 listFrom = -1; // when the list of objects begins (the summary printed)
    qint64 lastTick = -1;
    qint64 longestGap = 0;
    int ticksInList = 0;
    int updatesAtClick = -1;
    int ticksAfterClick = 0;
    QSignalSpy update(&model, &DDiagram::signalUpdateProgress);
    connect(&model, &DDiagram::signalUpdateProgress, this, [&] {
        if (listFrom < 0)
            lastTick = listFrom = clock.elapsed();
    });
    QTimer tick;
    tick.setInterval(0);
    connect(&tick, &QTimer::timeout, this, [&] {
        if (listFrom < 0)
            return;
        if (updatesAtClick >= 0) {
            ++ticksAfterClick;
            return;
        }
        const qint64 now = clock.elapsed();
        longestGap = qMax(longestGap, now - lastTick);
        lastTick = now;
        ++ticksInList;
        const bool due = clickAtTick >= 0 ? ticksInList >= clickAtTick : update.size() >= 2;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QProgressDialog*>(widget);
            if (due && dialog && dialog->isVisible()
                && dialog->objectName() == QLatin1String(MVCProgress::dialogName)) {
                updatesAtClick = int(update.size());
                QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
                return;
            }
        }
    });
    ModalSeam::ScriptedAnswers answers;
    const QString dir = QDir(folder->path()).filePath(QStringLiteral("list"));
    QVERIFY(QDir().mkpath(dir));
    const QString pdf = QDir(dir).filePath(QStringLiteral("list.pdf"));
    tick.start();
    print(model, pdf, true, &answers);
    tick.stop();
    const qint64 span = clock.elapsed() - listFrom;
    longestGap = qMax(longestGap, clock.elapsed() - lastTick);
    QVERIFY(listFrom >= 0);
    QVERIFY(updatesAtClick >= 0);
    // Clicked in the list (the summary printed, the list not yet), or right after it.
    QCOMPARE(updatesAtClick, clickAtTick >= 0 ? 1 : 2);
    const QString seen = QStringLiteral("%1 turns in the list, the longest pause %2 ms of %3 ms")
                             .arg(ticksInList)
                             .arg(longestGap)
                             .arg(span);
    QVERIFY2(longestGap * 3 < span * 2, qPrintable(seen));
    // Cancel is taken at the next turn of the loop: nothing more is printed, no file is left.
    QVERIFY2(ticksAfterClick <= 1, qPrintable(QString::number(ticksAfterClick)));
    QCOMPARE(int(update.size()), updatesAtClick);
    QVERIFY(!QFile::exists(pdf));
    QCOMPARE(filesIn(dir), QStringList());
    QCOMPARE(answers.requests().size(), 2);
    QVERIFY2(answers.requests().at(1).text.startsWith(
                 QStringLiteral("The printing of the report was cancelled after 0 of 2000")),
        qPrintable(answers.requests().at(1).text));
}

// The list of all objects of 2,000 tables is one long text: the window answers while it is laid
// out, before its first page is printed, and a stop asked for then leaves the list unprinted.
void TestPMPrint::listOfObjectsLaidOutAside()
{
    vttest::freshHome();
    OpenModel open;
    TSModel& model = open.model;
    const QStringList names = addTables(model, 2000, 20);
    const QString pdf = QDir(folder->path()).filePath(QStringLiteral("aside.pdf"));
    PMExportFiles exporter(&model, QString());
    const QString list = model.getExportObjectsList(&exporter, true);
    for (const int stopAt : {0, 2}) {
        QPrinter printer(QPrinter::ScreenResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        TurnsReport report(&printer, &model, stopAt);
        QVERIFY(report.Begin());
        const int pagesBefore = report.getPagesBegun();
        report.printHTML(list, true, true);
        QVERIFY(report.End());
        // Turns while it was laid out: more than one before the list's first page was done.
        QVERIFY2(report.pagesAtTurn.size() >= 2, qPrintable(QString::number(report.pagesAtTurn.size())));
        QCOMPARE(report.pagesAtTurn.at(1), pagesBefore);
        if (stopAt) {
            QVERIFY(report.wasStopped());
            QCOMPARE(report.pagesAtTurn.size(), stopAt);
            QCOMPARE(report.getPagesBegun(), pagesBefore);
            continue;
        }
        // Printed whole, it holds every table's name.
        QVERIFY(!report.wasStopped());
        QVERIFY2(report.getPagesBegun() > 10, qPrintable(QString::number(report.getPagesBegun())));
        QSet<QString> printed;
        for (const Page& page : readPages(pdf)) {
            for (const Word& word : page.words)
                printed.insert(word.text);
        }
        for (const QString& name : names)
            QVERIFY2(printed.contains(name), qPrintable(name));
    }
}

// A print killed (the process ended with SIGKILL) as soon as its temporary file is made, halfway,
// and far on, leaves no file under the name chosen; the program started again clears what the
// killed prints left, and the next print writes a whole file.
void TestPMPrint::killedLeavesNoFile()
{
    for (const bool report : {false, true}) {
        const QString dir = QDir(folder->path()).filePath(report ? QStringLiteral("killed-report") : QStringLiteral("killed"));
        QVERIFY(QDir().mkpath(dir));
        const QString pdf = QDir(dir).filePath(QStringLiteral("model.pdf"));
        // The sizes of the temporary file at which the print is killed.
        const QList<qint64> moments = report ? QList<qint64>({0, 200000, 4000000}) : QList<qint64>({0, 200000});
        QStringList left;
        for (const qint64 moment : moments) {
            QProcess child;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("VT_CHILD_OUTPUT"), pdf);
            env.insert(QStringLiteral("VT_CHILD_HOME"), QDir::homePath());
            env.insert(QStringLiteral("VT_PRINT_REPORT"), report ? QStringLiteral("1") : QStringLiteral("0"));
            child.setProcessEnvironment(env);
            child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("killedChild")});
            QVERIFY(child.waitForStarted());
            QString temporary;
            const auto reached = [&] {
                for (const QString& file : filesIn(dir)) {
                    if (file.startsWith(QStringLiteral("model.pdf.")) && !left.contains(file)
                        && QFileInfo(QDir(dir).filePath(file)).size() >= moment)
                        temporary = file;
                }
                return !temporary.isEmpty() || child.state() == QProcess::NotRunning;
            };
            QTRY_VERIFY_WITH_TIMEOUT(reached(), 120000);
            QVERIFY2(!temporary.isEmpty(), qPrintable(QStringLiteral("the print ended before %1 bytes").arg(moment)));
            ::kill(pid_t(child.processId()), SIGKILL);
            QVERIFY(child.waitForFinished(10000));
            QVERIFY(!QFile::exists(pdf));
            // A print clears what the prints into its file before it left: only this one's is there.
            QCOMPARE(filesIn(dir), QStringList({temporary}));
            left << temporary;
        }

        // The program started again: no file and no temporary file left.
        QVERIFY2(vttest::startProgramUntil([&] { return filesIn(dir).isEmpty(); }), qPrintable(filesIn(dir).join(' ')));

        // The next print into the same file leaves a whole one.
        OpenModel open;
        addTables(open.model, 3, 3);
        ModalSeam::ScriptedAnswers answers;
        print(open.model, pdf, report, &answers);
        QCOMPARE(filesIn(dir), QStringList({QStringLiteral("model.pdf")}));
        QVERIFY(readPages(pdf).size() >= 1);
    }
    // A file of such a name that is no print cut short stays.
    const QString kept = QDir(folder->path()).filePath(QStringLiteral("killed/model.pdf.backup"));
    QVERIFY(QFile::copy(QDir(folder->path()).filePath(QStringLiteral("killed/model.pdf")), kept));
    QCOMPARE(PrintedFile::clearStale(QDir(folder->path()).filePath(QStringLiteral("killed/model.pdf"))), 0);
    QVERIFY(QFile::exists(kept));
}

void TestPMPrint::fullDisk_data()
{
    QTest::addColumn<bool>("report");
    QTest::newRow("the diagram") << false;
    QTest::newRow("the report") << true;
}

// A print into a file on a disk without room for it says why, in the system's words, of the file
// chosen, and leaves no file there.
void TestPMPrint::fullDisk()
{
    QFETCH(bool, report);
    VT_SMALL_DISK_OR_SKIP(disk, 4 << 20)
    const QString pdf = disk.filePath(QStringLiteral("model.pdf"));
    OpenModel open;
    addTables(open.model, 60, 10);
    QVERIFY(disk.leaveRoomShortOf(2 * vttest::SmallDisk::pageSize));
    const QStringList before = filesIn(disk.path());
    ModalSeam::ScriptedAnswers answers;
    print(open.model, pdf, report, &answers);
    QCOMPARE(answers.requests().size(), 2);
    QCOMPARE(answers.requests().at(1).text,
        QStringLiteral("Could not write %1\n\nNo space left on device").arg(pdf));
    QCOMPARE(filesIn(disk.path()), before);
}

// The child of killedLeavesNoFile: prints a large model into the file named until it is killed.
void TestPMPrint::killedChild()
{
    const QString pdf = vttest::childOutput();
    if (pdf.isEmpty())
        QSKIP("runs only as a child process");
    vttest::freshHome();
    vttest::useParentHome();
    OpenModel open;
    addTables(open.model, 2000, 4);
    ModalSeam::ScriptedAnswers answers;
    print(open.model, pdf, qEnvironmentVariable("VT_PRINT_REPORT") == QLatin1String("1"), &answers);
}

VT_TEST_MAIN(TestPMPrint)
#include "tst_pmprint.moc"
