// Replace All in the SQL editor on large scripts: a script of N lines (12,500, 25,000, 50,000 and
// 100,000 by default, or the numbers given on the command line) with two matches of "actor" on
// every line is opened in its editor, shown in a tab, and "actor" is replaced by "performer"
// through the Replace dialog and the "All" button of its bar; then Undo and Redo are chosen
// through the program's undo manager. Prints the time of each step, so that linear growth can be
// checked by eye (each doubling should roughly double every column), and checks every result:
// the number of replacements, no match left, and Undo giving back the script byte for byte.
//
// With --one-by-one, the same scripts are also replaced match by match, as pressing "Replace" on
// the bar does (and as Replace All did before it became one pass), on the first sizes only: the
// times show how that grows.
#include "FGWButtonPrompt.h"
#include "FGWSQLEditorAreaFind.h"
#include "ModalSeam.h"
#include "QtUndoManager.h"
#include "SQLFile.h"
#include "SQLFileEditor.h"
#include "SQLFileEditorEditorArea.h"
#include "TabWidget.h"
#include "TextEditor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>

namespace {

// A script of `lines` lines, each with two matches of "actor"; returns its text.
QByteArray makeScript(int lines)
{
    QByteArray text;
    text.reserve(qsizetype(lines) * 96);
    for (int i = 0; i < lines; ++i) {
        switch (i % 4) {
        case 0:
            text += "INSERT INTO actor (actor_id, first_name, last_name) VALUES (" + QByteArray::number(i)
                + ", 'Penelope', 'Guiness');\n";
            break;
        case 1:
            text += "UPDATE film_actor SET last_update = now() WHERE actor_id = " + QByteArray::number(i) + ";\n";
            break;
        case 2:
            text += "SELECT a.first_name FROM actor a JOIN film f ON f.film_id = a.actor_id; -- " +
                QByteArray::number(i) + "\n";
            break;
        default:
            text += "-- actor " + QByteArray::number(i) + ": the Actor, the ACTOR and the actor_list\n";
            break;
        }
    }
    return text;
}

struct Opened
{
    SQLFile* file;
    SQLFileEditorEditorArea* area;
    hkwidgets::TextEditor* editor;
};

Opened open(hkwidgets::TabWidget* tabs, const QString& name)
{
    auto* file = new SQLFile(nullptr, nullptr);
    file->setEditorParent(tabs);
    file->setOpenWithEditor(true);
    file->setFileName(name);
    file->setHighlight(QStringLiteral("PG/SQL"));
    file->slotOpenEditor();
    SQLFileEditorEditorArea* area = file->getSQLFileEditor()->getEditorArea();
    hkwidgets::TextEditor* editor = area->getEditors().first();
    editor->setFocus();
    QCoreApplication::processEvents();
    return {file, area, editor};
}

void close(const Opened& opened)
{
    opened.file->setModified(false);
    opened.file->slotCloseEditor();
    delete opened.file;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

ModalSeam::Answer answerReplace()
{
    return ModalSeam::Answer::accept([](QDialog* d) {
        auto* dialog = static_cast<FGWSQLEditorAreaFind*>(d);
        dialog->setFindText(QStringLiteral("actor"));
        dialog->setReplaceText(QStringLiteral("performer"));
        dialog->setOptions(true, false, false);
    });
}

double cpuMs(std::clock_t since)
{
    return double(std::clock() - since) * 1000.0 / CLOCKS_PER_SEC;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ModalSeam::ScriptedAnswers answers; // no window ever waits for a person

    bool oneByOne = false;
    QList<int> sizes;
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--one-by-one")
            oneByOne = true;
        else
            sizes.append(QString::fromLocal8Bit(argv[i]).toInt());
    }
    if (sizes.isEmpty())
        sizes = {12500, 25000, 50000, 100000};

    QTemporaryDir dir;
    hkwidgets::TabWidget tabs;
    tabs.resize(1000, 700);
    tabs.show();
    QtUndoManager* undo = QtUndoManager::manager();
    printf("%8s %8s %10s %14s %10s %10s %16s\n", "lines", "MB", "matches", "replace all ms", "undo ms",
        "redo ms", "cpu ms replace");
    for (int pass = 0; pass <= sizes.size(); ++pass) {
        // A small pass first, so that one-time costs (fonts, the dialog) stay out of the table.
        const int lines = pass == 0 ? 1000 : sizes.at(pass - 1);
        const QByteArray script = makeScript(lines);
        const QString name = dir.filePath(QStringLiteral("script%1.sql").arg(pass));
        QFile out(name);
        if (!out.open(QIODevice::WriteOnly) || out.write(script) != script.size())
            return 2;
        out.close();
        const QString original = QString::fromUtf8(script);
        const int matches = int(original.count(QStringLiteral("actor")));
        QString expected = original;
        expected.replace(QStringLiteral("actor"), QStringLiteral("performer"));

        const Opened opened = open(&tabs, name);
        answers.push(answerReplace());
        if (!opened.area->slotReplace())
            return 3;
        QElapsedTimer timer;
        timer.start();
        const std::clock_t cpu = std::clock();
        opened.area->getReplaceBar()->getButton(2)->click();
        const qint64 replaceMs = timer.elapsed();
        const double replaceCpu = cpuMs(cpu);
        if (opened.editor->text() != expected) {
            fprintf(stderr, "%d lines: Replace All did not give the expected text\n", lines);
            return 1;
        }
        timer.restart();
        undo->undo();
        const qint64 undoMs = timer.elapsed();
        if (opened.editor->text() != original) {
            fprintf(stderr, "%d lines: Undo did not give the script back\n", lines);
            return 1;
        }
        timer.restart();
        undo->redo();
        const qint64 redoMs = timer.elapsed();
        if (opened.editor->text() != expected) {
            fprintf(stderr, "%d lines: Redo did not replace again\n", lines);
            return 1;
        }
        if (pass > 0)
            printf("%8d %8.2f %10d %14lld %10lld %10lld %16.0f\n", lines, script.size() / 1048576.0, matches,
                replaceMs, undoMs, redoMs, replaceCpu);
        fflush(stdout);
        close(opened);
    }

    if (!oneByOne)
        return 0;
    printf("\nmatch by match (the bar's Replace, pressed until no match is left)\n%8s %10s %14s\n", "lines",
        "matches", "ms");
    for (int lines : {1000, 2000, 4000, 8000}) {
        const QByteArray script = makeScript(lines);
        const QString name = dir.filePath(QStringLiteral("one%1.sql").arg(lines));
        QFile out(name);
        if (!out.open(QIODevice::WriteOnly) || out.write(script) != script.size())
            return 2;
        out.close();
        const Opened opened = open(&tabs, name);
        answers.push(answerReplace());
        if (!opened.area->slotReplace())
            return 3;
        QElapsedTimer timer;
        timer.start();
        // The first press selects the match that the dialog's search found again; each further
        // press replaces one and finds the next.
        QPushButton* replace = opened.area->getReplaceBar()->getButton(0);
        for (int press = 0; press <= 2 * lines; ++press)
            replace->click();
        const qint64 ms = timer.elapsed();
        if (opened.editor->text().contains(QStringLiteral("actor")))
            fprintf(stderr, "%d lines: matches left after one press per match\n", lines);
        printf("%8d %10d %14lld\n", lines, 2 * lines, ms);
        fflush(stdout);
        close(opened);
    }
    return 0;
}
