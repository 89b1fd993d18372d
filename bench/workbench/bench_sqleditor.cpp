// Opening, highlighting and splitting large SQL scripts: a script of N megabytes (1.25, 2.5, 5 and
// 10 by default, or the sizes given on the command line) of inserts, updates with quoted ";",
// comments and dollar-quoted function bodies is opened in its editor, painted, highlighted to the
// end and turned into the statements of a run. Prints the time of each step and per megabyte, so
// that linear growth can be checked by eye: each doubling should roughly double every column.
// The last column is the processor time of opening and splitting, which other work on a busy
// machine stretches less than the wall-clock times.
#include "ModalSeam.h"
#include "SQLFile.h"
#include "SQLFileEditor.h"
#include "SQLFileEditorEditorArea.h"
#include "TabWidget.h"
#include "TextEditor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>

namespace {

// A script of about `bytes` bytes; returns the number of statements written.
int writeScript(const QString& name, qint64 bytes)
{
    QFile f(name);
    if (!f.open(QIODevice::WriteOnly))
        return -1;
    QByteArray block;
    int statements = 0;
    for (int i = 0; f.size() + block.size() < bytes; ++i) {
        switch (i % 10) {
        case 0:
            block += "-- batch " + QByteArray::number(i) + "; loaded by the nightly job\n";
            block += "CREATE FUNCTION f" + QByteArray::number(i)
                + "(a integer) RETURNS integer AS $$\nBEGIN\n    RETURN a + 1; -- one; two\n"
                  "END;\n$$ LANGUAGE plpgsql;\n";
            break;
        case 5:
            block += "UPDATE customer SET note = 'moved; see ticket " + QByteArray::number(i)
                + "' /* batch; fix */ WHERE id = " + QByteArray::number(i) + ";\n";
            break;
        default:
            block += "INSERT INTO order_line (order_id, product, quantity, price) VALUES ("
                + QByteArray::number(i) + ", 'Widget \"" + QByteArray::number(i % 97)
                + "\"; size M', 3, 19.95);\n";
            break;
        }
        ++statements;
        if (block.size() > 65536) {
            f.write(block);
            block.clear();
        }
    }
    f.write(block);
    return statements;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ModalSeam::ScriptedAnswers quiet; // no window ever waits for a person

    QList<double> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.append(QString::fromLocal8Bit(argv[i]).toDouble());
    if (sizes.isEmpty())
        sizes = {1.25, 2.5, 5, 10};

    QTemporaryDir dir;
    hkwidgets::TabWidget tabs;
    tabs.resize(1000, 700);
    tabs.show();
    printf("%8s %10s %10s %10s %12s %10s %12s %10s %12s\n", "MB", "statements", "open ms", "paint ms",
        "highlight ms", "split ms", "open+split", "ms per MB", "cpu ms o+s");
    for (int pass = 0; pass <= sizes.size(); ++pass) {
        // A small pass first, so that one-time costs (fonts, plug-ins) stay out of the table.
        const double mb = pass == 0 ? 0.1 : sizes.at(pass - 1);
        const QString name = dir.filePath(QStringLiteral("script%1.sql").arg(pass));
        const int written = writeScript(name, qint64(mb * 1024 * 1024));

        SQLFile file(nullptr, nullptr);
        file.setEditorParent(&tabs);
        file.setOpenWithEditor(true);
        file.setFileName(name);
        file.setHighlight(QStringLiteral("PG/SQL"));
        QElapsedTimer timer;
        timer.start();
        std::clock_t cpu = std::clock();
        file.slotOpenEditor();
        const qint64 openMs = timer.elapsed();
        std::clock_t cpuUsed = std::clock() - cpu;
        SQLFileEditorEditorArea* area = file.getSQLFileEditor()->getEditorArea();
        timer.restart();
        tabs.grab();
        const qint64 paintMs = timer.elapsed();
        hkwidgets::TextEditor* editor = area->getEditors().first();
        timer.restart();
        editor->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);
        const qint64 highlightMs = timer.elapsed();
        timer.restart();
        cpu = std::clock();
        std::list<SqlQuery> run;
        area->parseSQL(area->getText(), run);
        const qint64 splitMs = timer.elapsed();
        cpuUsed += std::clock() - cpu;
        if (int(run.size()) != written) {
            fprintf(stderr, "split gave %d statements of %d\n", int(run.size()), written);
            return 1;
        }
        if (pass > 0)
            printf("%8.2f %10d %10lld %10lld %12lld %10lld %12lld %10.0f %12lld\n", mb, written, openMs,
                paintMs, highlightMs, splitMs, openMs + splitMs, (openMs + splitMs) / mb,
                qint64(cpuUsed) * 1000 / CLOCKS_PER_SEC);
        fflush(stdout);
        file.slotCloseEditor();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return 0;
}
