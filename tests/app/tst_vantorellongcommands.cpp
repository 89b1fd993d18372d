// The long commands of the main window on a PostgreSQL model, run from their menu entries: Export
// to a set of HTML files and Validate show their progress dialog, whose Cancel is clicked from
// inside the loop that the command runs while it works, and the window repaints meanwhile. Left
// alone, a command ends as it always did and its dialog goes; cancelled, it stops at once, says
// so (the export in a warning, Validate in a finding), and reports nothing as done: the export
// leaves only whole files of the pages it wrote, Validate only the findings of the objects it
// checked. The progress is made to show at the first step and to take the window's events at
// every step, so that the Cancel comes at a known step.
#include "ProgramSetUp.h"
#include "VtTest.h"

#include "DDiagramEditorCanvas.h"
#include "FGWListBoxOutput.h"
#include "MVCProgress.h"
#include "ModalSeam.h"
#include "PMColumn.h"
#include "PMModel.h"
#include "PMTableNormal.h"
#include "PaintCounter.h"
#include "VTOutput.h"
#include "VTWorkspace.h"
#include "Vantorel.h"
#include "WindowUser.h"

#include <QAction>
#include <QDirIterator>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

namespace {

const int kTables = 60;
// The step at which Cancel is clicked.
const int kCancelAt = 5;

// The progress dialog of a long command, while it shows.
QProgressDialog* visibleProgress()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QProgressDialog*>(widget);
        if (dialog && dialog->isVisible() && dialog->objectName() == QLatin1String(MVCProgress::dialogName))
            return dialog;
    }
    return nullptr;
}

// What the user saw of a command's progress.
struct Seen
{
    bool dialogShown = false;
    QString label;
    int paints = 0;
    bool cancelled = false;
    bool dialogLeft = false;
};

// Runs `command` with a timer that looks at the window at every pass of the event loop: it notes
// the progress dialog, asks the watched part of the window to repaint (and counts what it
// paints), and clicks Cancel once the dialog has counted `cancelAt` steps (never with -1).
Seen watch(Vantorel* window, const std::function<void()>& command, int cancelAt)
{
    Seen seen;
    QWidget* watched = window->browser->listviewWorkspace->viewport();
    auto* painted = new PaintCounter(watched);
    const int paintsBefore = painted->count;
    QTimer tick;
    tick.setInterval(0);
    QObject::connect(&tick, &QTimer::timeout, window, [&] {
        QProgressDialog* dialog = visibleProgress();
        if (!dialog)
            return;
        seen.dialogShown = true;
        seen.label = dialog->labelText();
        watched->update();
        if (cancelAt < 0 || seen.cancelled || dialog->value() < cancelAt)
            return;
        seen.cancelled = true;
        auto* button = dialog->findChild<QPushButton*>();
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
    });
    tick.start();
    command();
    tick.stop();
    seen.paints = painted->count - paintsBefore;
    seen.dialogLeft = visibleProgress() != nullptr;
    delete painted;
    return seen;
}

QStringList filesBelow(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

QStringList pageTexts(FGWListBoxOutput* page)
{
    QStringList texts;
    for (int i = 0; i < page->topLevelItemCount(); ++i)
        texts << page->topLevelItem(i)->text(0);
    return texts;
}

} // namespace

class TestVantorelLongCommands : public QObject
{
    Q_OBJECT

    QString home;
    int showAfter = 0;
    int answerEvery = 0;

    // A PostgreSQL model of the workspace with kTables tables, open in its page.
    PMModel* largeModel(Vantorel* window)
    {
        PMModel* model = window->workspace->addPhysicalModel(QStringLiteral("PostgreSQL"), QString());
        if (!model || !model->slotOpenEditor())
            return nullptr;
        model->setName(QStringLiteral("shop"));
        for (int i = 0; i < kTables; ++i) {
            PMTableNormal* table = model->getNewTable(QPoint(20 + (i % 10) * 200, 20 + (i / 10) * 160));
            table->setName(QStringLiteral("t%1").arg(i, 2, 10, QLatin1Char('0')));
            for (const char* name : {"id", "name", "amount"}) {
                PMColumn* column = table->getNewColumn();
                column->setName(QLatin1String(name));
                column->setDataType(QStringLiteral("integer"));
            }
        }
        return model;
    }

private slots:
    void initTestCase() { vttest::setUpProgram(); }

    void init()
    {
        home = vttest::freshHome();
        QSettings().clear();
        showAfter = MVCProgress::setShowAfter(0);
        answerEvery = MVCProgress::setAnswerEvery(0);
    }

    void cleanup()
    {
        MVCProgress::setShowAfter(showAfter);
        MVCProgress::setAnswerEvery(answerEvery);
    }

    void exportHtml_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("left alone") << false;
        QTest::newRow("cancelled") << true;
    }

    // Export to a set of HTML files: its dialog shows and the window repaints. Left alone it
    // writes a page for each table and says nothing; cancelled, it says how many pages it wrote,
    // and those are the whole pages in the folder, with no file half written.
    void exportHtml()
    {
        QFETCH(bool, cancel);
        Vantorel window;
        winuser::showWindow(&window);
        PMModel* model = largeModel(&window);
        QVERIFY(model);
        QTemporaryDir outer;
        const QString folder = outer.filePath(QStringLiteral("doc"));
        ModalSeam::ScriptedAnswers answers(ModalSeam::AnswerInWindow);
        answers.push(ModalSeam::Answer::file(folder));
        answers.push(ModalSeam::Answer::button(QMessageBox::Ok));

        const Seen seen = watch(&window, [&] { window.actionExportHtml->trigger(); }, cancel ? kCancelAt : -1);
        QVERIFY(seen.dialogShown);
        QCOMPARE(seen.label, QStringLiteral("Writing the HTML documentation..."));
        QVERIFY2(seen.paints > 0, "the window did not repaint while the export ran");
        QVERIFY(!seen.dialogLeft);
        QCOMPARE(seen.cancelled, cancel);

        const QStringList files = filesBelow(folder);
        for (const QString& file : files) {
            // No temporary file is left: every file is a page, a picture or the style sheet.
            QVERIFY2(file.endsWith(".html") || file.endsWith(".png") || file.endsWith(".css"), qPrintable(file));
            if (file.endsWith(".html")) {
                QFile page(QDir(folder).filePath(file));
                QVERIFY(page.open(QIODevice::ReadOnly));
                QVERIFY2(page.readAll().trimmed().endsWith("</html>"), qPrintable(file));
            }
        }
        for (const char* own : {"index.html", "summary.html", "allobjects-frame.html", "stylesheet.css"})
            QVERIFY2(files.contains(QLatin1String(own)), own);
        const QStringList pages = files.filter(QRegularExpression(QStringLiteral("^t\\d\\d\\.html$")));
        QStringList messages;
        for (const ModalSeam::Request& request : answers.requests()) {
            if (request.kind == ModalSeam::KindMessage)
                messages << request.text;
        }
        if (!cancel) {
            QCOMPARE(pages.size(), kTables);
            QCOMPARE(messages, QStringList());
        } else {
            QCOMPARE(pages.size(), kCancelAt);
            QCOMPARE(messages,
                QStringList(QStringLiteral("The HTML export was cancelled: %1 of %2 pages of objects were written "
                                           "to %3; the documentation there is not complete.")
                                .arg(kCancelAt)
                                .arg(kTables)
                                .arg(QDir::toNativeSeparators(folder))));
            QCOMPARE(answers.requests().last().icon, QMessageBox::Warning);
        }
        model->setModified(false);
    }

    // Validate: its dialog shows and the window repaints. Left alone it finds what it always did;
    // cancelled, it stops after the objects it checked, and its last finding says so.
    void validate()
    {
        Vantorel window;
        winuser::showWindow(&window);
        PMModel* model = largeModel(&window);
        QVERIFY(model);
        FGWListBoxOutput* page = window.output->pageValidation;

        const Seen whole = watch(&window, [&] { window.actionValidate->trigger(); }, -1);
        QVERIFY(whole.dialogShown);
        QCOMPARE(whole.label, QStringLiteral("Validating shop..."));
        QVERIFY2(whole.paints > 0, "the window did not repaint while Validate ran");
        QVERIFY(!whole.dialogLeft);
        const QStringList all = pageTexts(page);
        // Each table lacks its primary key, at least.
        QVERIFY(all.size() > kTables);
        QVERIFY(all.filter(QStringLiteral("cancelled")).isEmpty());
        const int tab = window.output->tabsOutput->indexOf(page);
        QCOMPARE(window.output->tabsOutput->tabText(tab), QStringLiteral("Validation %1").arg(all.size()));

        const Seen cut = watch(&window, [&] { window.actionValidate->trigger(); }, kCancelAt);
        QVERIFY(cut.cancelled);
        QVERIFY(!cut.dialogLeft);
        const QStringList found = pageTexts(page);
        QVERIFY(found.size() < all.size());
        const int objects = int(model->getModels(QString(), QString(), QString(), -1).size());
        QCOMPARE(found.last(),
            QStringLiteral("Validation cancelled after %1 of %2 objects: the findings of the others are missing")
                .arg(kCancelAt)
                .arg(objects));
        // What was found before the Cancel is what the whole run found first.
        QCOMPARE(found.mid(0, found.size() - 1), all.mid(0, found.size() - 1));
        QCOMPARE(window.output->tabsOutput->tabText(tab), QStringLiteral("Validation %1").arg(found.size()));
        model->setModified(false);
    }
};

VT_TEST_MAIN(TestVantorelLongCommands)
#include "tst_vantorellongcommands.moc"
