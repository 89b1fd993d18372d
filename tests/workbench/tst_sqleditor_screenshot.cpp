// An SQL file open in its editor window in the document tab widget, highlighted as PostgreSQL,
// with a history entry and the find bar showing a match; the window with a result grid; and the
// bind-variable dialog. With VT_SCREENSHOT_DIR set, the pictures are kept there as
// sqleditor-file.png, sqleditor-result.png and sqleditor-variables.png.
#include "FGWSQLEditorAreaFind.h"
#include "ModalSeam.h"
#include "ResultFixture.h"
#include "SQLFile.h"
#include "SQLFileEditor.h"
#include "SQLFileEditorEditorArea.h"
#include "SQLTable.h"
#include "SQLVariables.h"
#include "TabWidget.h"
#include "TextEditor.h"
#include "VtTest.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QTemporaryDir>

namespace {

// The script packs in the places where a highlighter or splitter can slip: semicolons in a block
// comment and in a dollar-quoted body, a doubled quote inside a literal, and a :since placeholder.
// fileInItsEditor() searches it for "order_total", so that name has to stay in it.
const char* const kScript = R"(-- Orders of a customer, with their totals
CREATE TABLE customer_order (
    id          bigserial PRIMARY KEY,
    customer_id integer NOT NULL REFERENCES customer (id),
    placed_at   timestamptz DEFAULT now(),
    note        text,
    total       numeric(12, 2) DEFAULT 0.00
);

/* The total follows the order's lines; a ";" in here splits nothing. */
CREATE FUNCTION order_total(p_order bigint) RETURNS numeric AS $body$
BEGIN
    RETURN (SELECT coalesce(sum(quantity * price), 0)
              FROM order_line
             WHERE order_id = p_order);
END;
$body$ LANGUAGE plpgsql;

SELECT o.id, c.name, order_total(o.id) AS total
  FROM customer_order o
  JOIN customer c ON c.id = o.customer_id
 WHERE o.placed_at >= :since
   AND c.name LIKE 'O''Brien%'
 ORDER BY total DESC;
)";

// An unset variable gives an empty string, which callers take as "do not save". The directory has
// to exist already, since QImage::save() creates none.
QString shotDir()
{
    return qEnvironmentVariable("VT_SCREENSHOT_DIR");
}

} // namespace

// Each test builds its window, shows it, waits until it is exposed and grabs it into an image. The
// null check on the image runs whether or not a directory is set, so the tests are of use without
// one.
class TestSqlEditorScreenshot : public QObject
{
    Q_OBJECT

private slots:
    void fileInItsEditor()
    {
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("orders.sql"));
        QFile f(name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(kScript);
        // Closing flushes the text to disk before the editor opens the same path.
        f.close();

        hkwidgets::TabWidget tabs;
        tabs.resize(1000, 720);
        // Declared after the tab widget and so destroyed before it, while the parent given to its
        // editor still exists.
        SQLFile file(nullptr, nullptr);
        file.setEditorParent(&tabs);
        file.setOpenWithEditor(true);
        file.setFileName(name);
        file.setHighlight(QStringLiteral("PG/SQL"));
        QVERIFY(file.slotOpenEditor());
        tabs.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tabs));

        SQLFileEditorEditorArea* area = file.getSQLFileEditor()->getEditorArea();
        area->addHistory(QStringLiteral("SELECT count(*) FROM customer_order"));
        ModalSeam::ScriptedAnswers answers;
        // Queued before slotFind(), because the dialog is answered while that call runs: the match
        // is already selected when it returns. The cast is unchecked and relies on the find dialog
        // being the next one to open.
        answers.push(ModalSeam::Answer::accept([](QDialog* d) {
            static_cast<FGWSQLEditorAreaFind*>(d)->setFindText(QStringLiteral("order_total"));
        }));
        QVERIFY(area->slotFind());
        QCOMPARE(area->getSelectedText(), QStringLiteral("order_total"));
        // The page title is the file name without its ".sql" suffix.
        QCOMPARE(tabs.pageTitle(file.getSQLFileEditor()), QStringLiteral("orders"));
        // Keeps the event loop running, so that pending layout and paint events are handled before
        // the grab.
        QTest::qWait(200);
        const QImage shot = tabs.grab().toImage();
        QVERIFY(!shot.isNull());
        if (!shotDir().isEmpty())
            QVERIFY(shot.save(shotDir() + QStringLiteral("/sqleditor-file.png")));
    }

    // The window after a select: the script above, the grid below with NULL cells in yellow and
    // the markers of a long text and a picture.
    void resultGrid()
    {
        hkwidgets::TabWidget tabs;
        tabs.resize(1000, 720);
        SQLFile file(nullptr, nullptr);
        file.setEditorParent(&tabs);
        file.setHighlight(QStringLiteral("PG/SQL"));
        QVERIFY(file.slotOpenEditor());
        SQLFileEditor* editor = file.getSQLFileEditor();
        editor->setSQL(QStringLiteral("SELECT o.id, c.name, o.placed_at, o.note, o.total, c.photo\n"
                                      "  FROM customer_order o\n  JOIN customer c ON c.id = o.customer_id\n"
                                      " ORDER BY o.id;"));
        QList<QVariantList> rows;
        const QStringList names {"Ann O'Brien", "Bert Meyer", "Cléo Durand", "Dmitri Ivanov", "Eve Smith"};
        for (int i = 0; i < 24; ++i) {
            // The remainders keep the dates and times valid and mix the kinds of cells. Row 0 is
            // 1000, Ann O'Brien, 1 March 09:00, NULL note, 12.5, NULL photo; row 1 is 1001, Bert
            // Meyer, 2 March 10:07, the short note, 25 and 64 bytes. A QVariant made from a
            // QMetaType is a typed null.
            rows << QVariantList {1000 + i, names.at(i % names.size()),
                QDateTime(QDate(2024, 3, 1 + i % 28), QTime(9 + i % 8, (i * 7) % 60)),
                i % 3 == 0 ? QVariant(QMetaType(QMetaType::QString))
                           : QVariant(i % 3 == 1
                                   ? QStringLiteral("call before delivery")
                                   : QStringLiteral("deliver to the back door, ring twice, and leave "
                                                    "the parcel with the neighbour if nobody answers")),
                12.5 * (i + 1),
                i % 4 == 0 ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(QByteArray(64, 'p'))};
        }
        resultfixture::fill(
            *editor->getResultSource(), {"id", "name", "placed_at", "note", "total", "photo"}, rows);
        // Sent after the rows are in place. sendEvent() delivers at once and does not take
        // ownership, so the event can live on the stack.
        IsSelectEvent selected;
        QCoreApplication::sendEvent(editor->getResultSource(), &selected);
        tabs.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tabs));
        QVERIFY(editor->getResultTable()->isVisible());
        // The second of the three panes gets no room. The sizes add up to 720, the height of the
        // tab widget, and QSplitter scales them to the space it really has.
        editor->getSplitter()->setSizes({220, 0, 500});
        QTest::qWait(200);
        const QImage shot = tabs.grab().toImage();
        QVERIFY(!shot.isNull());
        if (!shotDir().isEmpty())
            QVERIFY(shot.save(shotDir() + QStringLiteral("/sqleditor-result.png")));
    }

    void bindVariables()
    {
        SQLVariables dialog;
        dialog.setPlaceholders(
            {QStringLiteral(":since"), QStringLiteral(":customer"), QStringLiteral("&photo")});
        // The row is chosen first, so that the type and date set below go to ":since".
        dialog.placeholder->setCurrentRow(0);
        dialog.type->setCurrentIndex(2);
        // setCurrentIndex() does not emit activated(), which QComboBox keeps for a choice by the
        // user, so the signal is raised by hand.
        emit dialog.type->activated(2);
        dialog.date->setDate(QDate(2024, 3, 1));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::qWait(100);
        const QImage shot = dialog.grab().toImage();
        QVERIFY(!shot.isNull());
        if (!shotDir().isEmpty())
            QVERIFY(shot.save(shotDir() + QStringLiteral("/sqleditor-variables.png")));
    }
};

VT_TEST_MAIN(TestSqlEditorScreenshot)
#include "tst_sqleditor_screenshot.moc"
