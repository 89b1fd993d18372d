// The property dialogs of the four dialects driven as the user drives them, through the modal
// seam: a table's dialog opened by a double click on its box in the model's editor, the other
// objects' dialogs through their Properties, the model's dialog through the editor's Properties
// command; cells edited, New, Delete, OK and Cancel pressed on the dialog's buttons. Cancel (or
// Escape, or the window's close) leaves the model as it was: its saved file has the same bytes,
// its script and the box on the diagram are the same, and the model is not marked modified. OK
// applies: the change is in the model, on the box and in the script, and the model is modified.
#include "DDiagramEditor.h"
#include "DDiagramEditorCanvas.h"
#include "FGWColorListBox.h"
#include "FGWFont.h"
#include "FGWPropDialog.h"
#include "FGWTabDialog.h"
#include "FGWTextEdit.h"
#include "FGWValueList.h"
#include "MSSModel.h"
#include "MVCObjectSelect.h"
#include "MVCPropTable.h"
#include "MYModel.h"
#include "ORAModel.h"
#include "PGModel.h"
#include "PMDomain.h"
#include "PMFixture.h"
#include "PMFunction.h"
#include "PMModelEditor.h"
#include "PMProcedure.h"
#include "PMPropColumns.h"
#include "PMPropIndexes.h"
#include "PMPropKey.h"
#include "PMPropKeyGeneral.h"
#include "PMPropKeys.h"
#include "PMPropRefColumns.h"
#include "PMPropTable.h"
#include "PMPropValidation.h"
#include "PMRule.h"
#include "PMSequence.h"
#include "PMTrigger.h"
#include "PMView.h"
#include "VtTest.h"
#include "pages/PagesFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <functional>
#include <memory>

using namespace pmfixture;
using pages::pick;

namespace {

// One row of the dialect table. make() returns a new model that the caller owns; each use here
// puts it straight into a unique_ptr. number and text are type names as this dialect spells them,
// so the same shop can be built in each dialect.
struct Dialect
{
    const char* name;
    std::function<PMModel*()> make;
    QString number;
    QString text;
};

// The list is built once, on the first call, and stays put. Tests carry an index into it as their
// data and hold references to its entries, so its order decides what a dialect number in a row or
// a file label means.
const QList<Dialect>& dialects()
{
    static const QList<Dialect> list
        = {{"PostgreSQL", [] { return new PGModel(nullptr); }, "integer", "character varying"},
            {"MySQL", [] { return new MYModel(nullptr); }, "int", "varchar"},
            {"Oracle", [] { return new ORAModel(nullptr); }, "NUMBER", "VARCHAR2"},
            {"SQL Server", [] { return new MSSModel(nullptr); }, "int", "varchar"}};
    return list;
}

// The shop: customers and their orders with keys, an index, a reference, and every schema
// object the dialect has.
void fill(PMModel& model, const Dialect& d)
{
    // Several checks depend on the names given here: a cancelled model dialog must leave "shop",
    // and the object dialogs look their object up by the name it gets below.
    model.setName(QStringLiteral("shop"));
    // The boxes are kept apart so that a double click hits one only: customer spans x 20 to 280,
    // orders starts at 420, and the view lies below at y 300.
    PMTableNormal* customer = table(model, QStringLiteral("customer"), QRect(20, 20, 260, 150));
    column(customer, QStringLiteral("id"), d.number);
    column(customer, QStringLiteral("name"), d.text, QStringLiteral("80"));
    column(customer, QStringLiteral("city"), d.text, QStringLiteral("60"));
    key(customer, QStringLiteral("customer_pk"), 1, {QStringLiteral("id")});
    // This index is what makes deleting the column "name" ask a question first; the Columns case
    // queues a Yes for it and expects the index to go with the column.
    index(customer, QStringLiteral("customer_name_ix"), {QStringLiteral("name")});
    PMTableNormal* orders = table(model, QStringLiteral("orders"), QRect(420, 20, 260, 150));
    column(orders, QStringLiteral("order_id"), d.number);
    column(orders, QStringLiteral("customer_id"), d.number);
    key(orders, QStringLiteral("orders_pk"), 1, {QStringLiteral("order_id")});
    // Optional objects are added only where the dialect supports them. objectDialogsCancel_data()
    // asks the same questions of an empty model, so the two must be changed together, or a row
    // would look for an object that was not built.
    if (model.getSupportsReferences()) {
        reference(model, orders, customer, QStringLiteral("orders_customer_fk"),
            {{QStringLiteral("customer_id"), QStringLiteral("id")}});
    }
    if (model.getSupportsViews()) {
        PMView* view = model.getNewView(QPoint(20, 300));
        view->setGeometry(QRect(20, 300, 200, 100));
        view->setName(QStringLiteral("towns"));
        view->setDef(QStringLiteral("SELECT city FROM customer"));
    }
    if (model.getSupportsDomains()) {
        PMDomain* domain = model.getNewDomain();
        domain->setName(QStringLiteral("amount"));
        domain->setDataType(d.number);
    }
    if (model.getSupportsSequences())
        model.getNewSequence()->setName(QStringLiteral("customer_seq"));
    if (model.getSupportsProcedures()) {
        PMProcedure* procedure = model.getNewProcedure();
        procedure->setName(QStringLiteral("tidy"));
        procedure->setDef(QStringLiteral("BEGIN\n  DELETE FROM orders;\nEND"));
    }
    if (model.getSupportsFunctions()) {
        PMFunction* function = model.getNewFunction();
        function->setName(QStringLiteral("twice"));
        function->setDef(QStringLiteral("BEGIN\n  RETURN 2;\nEND"));
    }
    if (model.getSupportsTriggers()) {
        // getNewTrigger() can return null even when triggers are supported, so the result is
        // tested as well; the data function repeats this double condition.
        if (PMTrigger* trigger = model.getNewTrigger()) {
            trigger->setName(QStringLiteral("orders_touch"));
            trigger->setDef(QStringLiteral("BEGIN\n  NULL;\nEND"));
        }
    }
    // The only rule of the shop, and made without a support check. firstRule() selects entry 0 and
    // the Rules case then expects "positive", so a second rule here could break that case.
    model.getNewRule()->setName(QStringLiteral("positive"));
}

// The model's create script through its script dialog, answered with what a new model has.
QString scriptOf(PMModel* model)
{
    // Asking for the script opens a dialog, so one accepting answer has to be queued before
    // getSQL() runs. The queue lives only as long as this function.
    ModalSeam::ScriptedAnswers answers;
    answers.push(ModalSeam::Answer::accept());
    return model->getSQL();
}

// Takes the first object of the class with that name. The cast goes by T, not by className, so a T
// that does not fit the object gives null just as a missing name does.
template<typename T = MVCModel> T* find(PMModel* model, const QString& name, const char* className)
{
    for (MVCModel* m : model->getModels(QString(), QString(), QString::fromLatin1(className), -1)) {
        if (m->getName() == name)
            return qobject_cast<T*>(m);
    }
    return nullptr;
}

// A page's tab of that title, or null.
QWidget* tab(QWidget* page, const QString& title)
{
    auto* tabs = page->findChild<QTabWidget*>(QStringLiteral("tabs"));
    // A page without a "tabs" widget makes the condition false at once, so it falls through to
    // null like an unknown title.
    for (int i = 0; tabs && i < tabs->count(); ++i) {
        if (tabs->tabText(i) == title)
            return tabs->widget(i);
    }
    return nullptr;
}

// Null both when the tab is missing and when it is not a grid, since qobject_cast passes null
// through. The model's dialog relies on this for dialects without a Domains tab.
MVCPropTable* grid(QWidget* page, const QString& title)
{
    return qobject_cast<MVCPropTable*>(tab(page, title));
}

// The name field of a General tab (the framework's page or the key's and the rule's own).
QLineEdit* nameField(QWidget* page)
{
    QWidget* general = tab(page, QStringLiteral("General"));
    if (!general)
        return nullptr;
    // Object names are matched with their case, so "name" and "Name" are two different fields and
    // both have to be tried.
    if (auto* field = general->findChild<QLineEdit*>(QStringLiteral("name")))
        return field;
    return general->findChild<QLineEdit*>(QStringLiteral("Name"));
}

// The row of the grid whose object has that name, made current; -1 when none.
int rowOf(MVCPropTable* grid, const QString& name)
{
    for (int r = 0; r < grid->getTable()->rowCount(); ++r) {
        // A row may have no object behind it, hence the null test before its name is read.
        if (grid->getModel(r) && grid->getModel(r)->getName() == name) {
            // Delete works on the current row, so the cases call rowOf() right before pressing it.
            // Looking a row up without this step would delete whichever row was current before.
            grid->getTable()->setCurrentCell(r, 1);
            return r;
        }
    }
    return -1;
}

// click() does nothing on a disabled button, so a press that was not possible shows up only in the
// checks that follow it.
void press(MVCPropTable* grid, MVCPropTable::enumButtons button)
{
    grid->getButton(button)->click();
}

// How a dialog is closed. Only closeOk counts as accepting; the other three must all end as
// Rejected. The values travel through the test data as int and are cast back.
enum Closing
{
    closeOk,
    closeCancel,
    closeEscape,
    closeWindow
};

// Closes a property dialog as the user does.
void close(QDialog* dialog, Closing how)
{
    // Only the dialog's own button box is wanted; the search does not go down into the page, which
    // could hold buttons of its own.
    auto* buttons = dialog->findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
    switch (how) {
    case closeOk:
        buttons->button(QDialogButtonBox::Ok)->click();
        break;
    case closeCancel:
        buttons->button(QDialogButtonBox::Cancel)->click();
        break;
    case closeEscape:
        QTest::keyClick(dialog, Qt::Key_Escape);
        break;
    case closeWindow:
        // QDialog turns a close into reject() only while it is visible, so the dialog is shown
        // first. Without that, close() would not go through the cancelling path.
        dialog->show();
        dialog->close();
        break;
    }
}

// The answer to a dialog whose page `edit` works on before the dialog is closed as `how` says.
ModalSeam::Answer answer(std::function<void(FGWPropWidget*)> edit, Closing how)
{
    // edit and how are captured by value because the dialog runs this long after answer() has
    // returned.
    auto act = [edit, how](QDialog* dialog) {
        FGWPropWidget* page = static_cast<FGWPropDialog*>(dialog)->getPage();
        QVERIFY(page);
        // A QVERIFY that fails inside edit returns from edit alone, so the dialog is still closed
        // by the next step and the test does not hang in it.
        edit(page);
        close(dialog, how);
        // Checks that the way of closing had the expected meaning: closeEscape, for example, has
        // to give Rejected.
        QCOMPARE(dialog->result(), int(how == closeOk ? QDialog::Accepted : QDialog::Rejected));
    };
    // The kind of the scripted answer has to agree with how the dialog was closed, so both are
    // derived from the same value.
    return how == closeOk ? ModalSeam::Answer::accept(act) : ModalSeam::Answer::reject(act);
}

// The nested dialog of a new key: a unique key over "city".
ModalSeam::Answer newUniqueKey()
{
    return answer(
        [](FGWPropWidget* page) {
            auto* key = qobject_cast<PMPropKey*>(page);
            QVERIFY(key);
            key->getGeneral()->getNameField()->setText(QStringLiteral("customer_city_uk"));
            key->getGeneral()->getKindBox()->setCurrentIndex(2);
            // A new key has no columns yet, so the row added by New is row 0, and that is where
            // "city" is picked.
            press(key->getColumnsPage(), MVCPropTable::buttonNewRow);
            QVERIFY(pick(key->getColumnsPage(), 0, 1, QStringLiteral("city")));
        },
        closeOk);
}

// The nested dialog of a new index: one over "city".
ModalSeam::Answer newIndex()
{
    return answer(
        [](FGWPropWidget* page) {
            // The name is set before the columns, and the finished index is later found by this
            // name in both the model and the script.
            nameField(page)->setText(QStringLiteral("customer_city_ix"));
            MVCPropTable* columns = grid(page, QStringLiteral("Columns"));
            QVERIFY(columns);
            press(columns, MVCPropTable::buttonNewRow);
            QVERIFY(pick(columns, 0, 1, QStringLiteral("city")));
        },
        closeOk);
}

// The selection of the model's first rule.
ModalSeam::Answer firstRule()
{
    // Rules are attached to a table by choosing among those the model already has, so the dialog
    // answered here is a selection, not a rule's own property dialog.
    return ModalSeam::Answer::accept([](QDialog* dialog) {
        auto* select = dialog->findChild<MVCObjectSelect*>();
        QVERIFY(select);
        select->setSelected(0, true);
    });
}

// A case of the table's dialog: what the user does on one tab (answering the dialogs that opens
// with `nested`), and what OK leaves in the model.
struct TableCase
{
    // Serves only to name the data row, not to find the tab; "Fill, Line, Font" covers three tabs
    // at once.
    const char* tab;
    std::function<void(PMPropTableNormal*)> edit;
    // Left empty when the edit opens no further dialog. Otherwise it gives the answers in the
    // order in which the edit opens those dialogs; they are queued behind the answer for the
    // table's own dialog.
    std::function<QList<ModalSeam::Answer>()> nested;
    // Asked only after OK, with the table pointer fetched before the dialog was opened, so the
    // change has to arrive in that same object.
    std::function<bool(PMModel*, PMTableBase*)> applied;
    // Whether the box on the diagram shows the change, and a text the script has after it.
    bool onBox;
    // Null when the script is not checked. Otherwise the text must be absent from the script
    // before the edit and present after it, so it may not occur in the shop built by fill().
    const char* script;
};

// Seven cases, run for each dialect with OK and with Cancel. The rows refer to them by index. Each
// edit must change the saved file, since the OK run demands different bytes.
const QList<TableCase>& tableCases()
{
    static const QList<TableCase> list = {
        {"General", [](PMPropTableNormal* page) { nameField(page)->setText(QStringLiteral("client")); }, {},
            [](PMModel*, PMTableBase* t) { return t->getName() == QLatin1String("client"); }, true, "client"},
        {"Columns",
            [](PMPropTableNormal* page) {
                PMPropColumns* columns = page->getColumnsPage();
                QTableWidget* cells = columns->getTable();
                // Rows are looked up by name, so the edits do not depend on the order of the
                // columns in the grid.
                const int city = rowOf(columns, QStringLiteral("city"));
                QVERIFY(city >= 0);
                cells->item(city, PMPropColumns::colMandatory)->setCheckState(Qt::Checked);
                cells->item(city, PMPropColumns::colLength)->setText(QStringLiteral("99"));
                press(columns, MVCPropTable::buttonNewRow);
                // New may have moved the current row, so "name" is made current again before
                // Delete is pressed.
                QVERIFY(rowOf(columns, QStringLiteral("name")) >= 0);
                // The index over the column is named, and Yes deletes the row.
                press(columns, MVCPropTable::buttonDeleteRow);
                // Three columns, plus the new one, minus "name": 3 + 1 - 1 = 3.
                QCOMPARE(cells->rowCount(), 3);
            },
            [] { return QList<ModalSeam::Answer>({ModalSeam::Answer::button(QMessageBox::Yes)}); },
            [](PMModel*, PMTableBase* t) {
                PMColumn* city = t->getColumn(QStringLiteral("city"));
                // The three names left are "id", "city" and an empty one: the row added by New was
                // not given a name and is kept as it is. The index on "name" must be gone together
                // with its column.
                return city && city->getMandatory() && city->getLength() == QLatin1String("99")
                    && !t->getColumn(QStringLiteral("name")) && t->getColumnNames(0).size() == 3
                    && t->getColumnNames(0).contains(QString()) && !t->getIndex(QStringLiteral("customer_name_ix"));
            },
            true, "99"},
        {"Keys",
            [](PMPropTableNormal* page) {
                MVCPropTable* keys = page->getKeysPage();
                // New opens the key's dialog, answered by newUniqueKey(), and the row exists once
                // that is accepted: customer_pk and the new key make 2. The Delete that follows
                // has no answer queued, so it is not expected to ask.
                press(keys, MVCPropTable::buttonNewRow);
                QCOMPARE(keys->getTable()->rowCount(), 2);
                QVERIFY(rowOf(keys, QStringLiteral("customer_pk")) >= 0);
                press(keys, MVCPropTable::buttonDeleteRow);
            },
            [] { return QList<ModalSeam::Answer>({newUniqueKey()}); },
            [](PMModel*, PMTableBase* t) {
                // The new key is made while customer_pk still holds number 1, so it is found under
                // 2. Deleting the old key afterwards must leave 1 empty and must not renumber the
                // new one.
                PMKey* key = t->getKey(2);
                return key && key->getName() == QLatin1String("customer_city_uk") && !t->getKey(1);
            },
            true, "customer_city_uk"},
        {"Indexes",
            [](PMPropTableNormal* page) {
                MVCPropTable* indexes = page->getIndexesPage();
                press(indexes, MVCPropTable::buttonNewRow);
                QVERIFY(rowOf(indexes, QStringLiteral("customer_name_ix")) >= 0);
                press(indexes, MVCPropTable::buttonDeleteRow);
                // One index to begin with, one added, one deleted, which leaves 1; the applied
                // check then tells which of the two it is.
                QCOMPARE(indexes->getTable()->rowCount(), 1);
            },
            [] { return QList<ModalSeam::Answer>({newIndex()}); },
            [](PMModel*, PMTableBase* t) {
                return t->getIndex(QStringLiteral("customer_city_ix"))
                    && !t->getIndex(QStringLiteral("customer_name_ix"));
            },
            false, "customer_city_ix"},
        {"Notes",
            [](PMPropTableNormal* page) {
                auto* notes = qobject_cast<FGWTextEdit*>(tab(page, QStringLiteral("Notes")));
                QVERIFY(notes);
                notes->getEditor()->setPlainText(QStringLiteral("Who buys."));
            },
            {}, [](PMModel*, PMTableBase* t) { return t->getDescription() == QLatin1String("Who buys."); },
            false, nullptr},
        {"Rules",
            [](PMPropTableNormal* page) {
                // On a table's Rules tab New opens the selection of existing rules. On the model's
                // Rules tab the same button makes a rule and opens its dialog, so the two need
                // different answers.
                press(grid(page, QStringLiteral("Rules")), MVCPropTable::buttonNewRow);
            },
            [] { return QList<ModalSeam::Answer>({firstRule()}); },
            [](PMModel*, PMTableBase* t) {
                return t->getUses(QStringLiteral("PMRule")).size() == 1
                    && t->getUses(QStringLiteral("PMRule")).front()->getName() == QLatin1String("positive");
            },
            false, nullptr},
        {"Fill, Line, Font",
            [](PMPropTableNormal* page) {
                tab(page, QStringLiteral("Fill"))->findChild<FGWColorListBox*>()->setColor(Qt::red);
                tab(page, QStringLiteral("Line"))->findChild<QSpinBox*>()->setValue(4);
                // The font is read from the page and put back with only its size changed, so its
                // other properties stay as they were.
                QFont font = tab(page, QStringLiteral("Font"))->findChild<FGWFont*>()->getFont();
                font.setPointSize(15);
                tab(page, QStringLiteral("Font"))->findChild<FGWFont*>()->setFont(font);
            },
            {},
            [](PMModel*, PMTableBase* t) {
                return t->getBrush().color() == QColor(Qt::red) && t->getPen().width() == 4
                    && t->getFont().pointSize() == 15;
            },
            true, nullptr}};
    return list;
}

// A model of the dialect as a user meets it: read from its file (whose last change lies in the
// past), with its editor open and shown.
struct OpenModel
{
    std::unique_ptr<PMModel> model;
    // The directory removes itself with its files when this object goes, so the saves can be
    // compared only while the OpenModel is alive.
    QTemporaryDir dir;
    DDiagramEditor* editor = nullptr;
    // Numbers the saves: the first call of saved() writes save1.model, the second save2.model. The
    // tests compare these two by name, so they must save exactly once before the dialog and once
    // after it, before comparing.
    int saves = 0;

    explicit OpenModel(const Dialect& d)
    {
        const QString first = dir.filePath(QStringLiteral("first.model"));
        {
            // The model that builds the file is destroyed at the end of this block. What the test
            // works on comes from the file alone, with nothing carried over in memory.
            std::unique_ptr<PMModel> built(d.make());
            fill(*built, d);
            built->doDataWrite(first);
        }
        QString text = QString::fromUtf8(readFile(first));
        // Each date in the file is replaced by an old one. Otherwise a dialog that wrongly renewed
        // a date within the second in which the file was built would leave the same bytes and go
        // unnoticed.
        text.replace(QRegularExpression(QStringLiteral("ModificationDate=\"[^\"]*\"")),
            QStringLiteral("ModificationDate=\"2001-02-03T04:05:06\""));
        QFile file(first);
        if (file.open(QIODevice::WriteOnly))
            file.write(text.toUtf8());
        // The file has to be closed before the model reads it, so that the changed text has really
        // been written out.
        file.close();
        model.reset(d.make());
        model->doDataRead(first);
        // The editor does not exist before this call, so getDiagramEditor() is asked for it only
        // afterwards.
        model->slotOpenEditor();
        editor = model->getDiagramEditor();
        editor->showNormal();
        // Large enough for the whole shop: unzoomed, the boxes end at x 680 and y 400. A box
        // outside the viewport could be neither clicked nor grabbed.
        editor->resize(1000, 700);
        if (!QTest::qWaitForWindowExposed(editor))
            qWarning("editor window not exposed");
        // Comes last, so that whatever loading and opening did to the flag is cleared and a flag
        // found set later is due to the dialog.
        model->setModified(false);
    }
    // The editor shows the model, so it is deleted first. The model is released explicitly as
    // well, because by member order the temporary directory would otherwise go before it.
    ~OpenModel()
    {
        delete editor;
        model.reset();
    }

    // The model saved into a new file, read back.
    QByteArray saved()
    {
        const QString path = dir.filePath(QStringLiteral("save%1.model").arg(++saves));
        // A failed save gives an empty array. Two failed saves would compare equal, which is why a
        // test should make sure that the first one is not empty.
        return model->doDataWrite(path) ? readFile(path) : QByteArray();
    }

    DDiagramEditorCanvas* canvas() const { return model->getEditorContainer(); }
    // Turns a point of the diagram into a point of the viewport: scaled by the zoom, cut to whole
    // pixels, then shifted by the scroll bars. The point (60, 28) at zoom 2 with both bars at 10
    // becomes (110, 46).
    QPoint at(const QPoint& p) const
    {
        return QPoint(int(p.x() * canvas()->nZoom) - canvas()->horizontalScrollBar()->value(),
            int(p.y() * canvas()->nZoom) - canvas()->verticalScrollBar()->value());
    }
    // The box as the canvas shows it.
    QImage box(DObject* object) const
    {
        // Two pixels more on each side take in the outline drawn at the edge, so a change of line
        // width shows in the comparison.
        const QRect r = object->boundingRect().adjusted(-2, -2, 2, 2);
        return canvas()->viewport()->grab(QRect(at(r.topLeft()), r.size())).toImage();
    }
    // A double click on the title band of a box (the lines between boxes cross their middles).
    void doubleClick(DObject* object) const
    {
        // For a box whose top left corner is (20, 20) the click goes to (60, 28), before zoom and
        // scrolling are applied.
        QTest::mouseDClick(canvas()->viewport(), Qt::LeftButton, Qt::NoModifier,
            at(object->boundingRect().topLeft() + QPoint(40, 8)));
    }
};

// What a closed dialog must have left: after OK the file changed and the model is modified;
// after any other way of closing it, the file, the script and the box are as they were and the
// model is not modified.
struct Before
{
    QByteArray file;
    QString script;
    QImage box;
};

} // namespace

class TestDialogCancel : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before each data row, not just once per test function, so no row starts
    // with what an earlier one left in its home.
    void init() { vttest::freshHome(); }
    // QtTest pairs a test with its rows by the name ending in _data, so the two have to be renamed
    // together.
    void cancelLeavesObjectUnchanged_data();
    void cancelLeavesObjectUnchanged();
    void closingIsCancelling_data();
    void closingIsCancelling();
    void objectDialogsCancel_data();
    void objectDialogsCancel();
};

// Gives 4 dialects x 7 cases x 2 ways of closing = 56 rows. Only indexes are stored, because the
// structs with their functions are not types that test data can carry as they stand.
void TestDialogCancel::cancelLeavesObjectUnchanged_data()
{
    QTest::addColumn<int>("dialect");
    QTest::addColumn<int>("tabCase");
    QTest::addColumn<bool>("ok");
    for (int d = 0; d < dialects().size(); ++d) {
        for (int c = 0; c < tableCases().size(); ++c) {
            for (bool ok : {false, true}) {
                QTest::addRow(
                    "%s, %s, %s", dialects().at(d).name, tableCases().at(c).tab, ok ? "OK" : "Cancel")
                    << d << c << ok;
            }
        }
    }
}

void TestDialogCancel::cancelLeavesObjectUnchanged()
{
    QFETCH(int, dialect);
    QFETCH(int, tabCase);
    QFETCH(bool, ok);
    const TableCase& c = tableCases().at(tabCase);
    OpenModel open(dialects().at(dialect));
    PMModel* model = open.model.get();
    auto* customer = find<PMTableNormal>(model, QStringLiteral("customer"), "PMTableNormal");
    QVERIFY(customer);
    // The braces evaluate from left to right, so the file is saved first, as save1.model, then the
    // script is made and the box grabbed. None of this may mark the model as modified, which is
    // checked right after.
    const Before before {open.saved(), scriptOf(model), open.box(customer)};
    QVERIFY(!before.file.isEmpty());
    QVERIFY(!model->getModified());

    ModalSeam::ScriptedAnswers answers;
    // Answers are used up in the order in which dialogs open. The table's dialog comes first, and
    // those opened by its edit follow while it is still open.
    answers.push(answer(
        [&c](FGWPropWidget* page) {
            auto* table = qobject_cast<PMPropTableNormal*>(page);
            QVERIFY2(table, page->metaObject()->className());
            // The title proves that the double click hit the customer box and not another object.
            QCOMPARE(table->windowTitle(), QStringLiteral("Table (customer)"));
            c.edit(table);
        },
        ok ? closeOk : closeCancel));
    if (c.nested) {
        for (const ModalSeam::Answer& a : c.nested())
            answers.push(a);
    }
    // The dialog is opened, edited and closed within this call, so the checks below see the
    // finished result.
    open.doubleClick(customer);
    // An answer left over means that a dialog the case expects did not open.
    QCOMPARE(answers.pending(), 0);
    QCOMPARE(answers.requests().first().dialogClass, QStringLiteral("FGWPropDialog"));

    // Script and file are taken before the flag is looked at. So neither may change it: after
    // Cancel it must still be clear, and after OK saving must not have cleared it.
    const QString script = scriptOf(model);
    const QByteArray after = open.saved();
    if (!ok) {
        QVERIFY(!model->getModified());
        // These are the two saves made by this test, before and after the dialog; the last
        // argument labels the comparison with dialect and case.
        QVERIFY(sameFiles(open.dir.filePath("save1.model"), open.dir.filePath("save2.model"),
            QStringLiteral("dialog-cancel-%1-%2").arg(dialect).arg(tabCase)));
        QCOMPARE(script, before.script);
        QCOMPARE(open.box(customer), before.box);
        return;
    }
    QVERIFY(model->getModified());
    QVERIFY(c.applied(model, customer));
    QVERIFY(after != before.file);
    if (c.script) {
        // A text that was already in the script would prove nothing when found afterwards.
        QVERIFY2(!before.script.contains(QLatin1String(c.script)), c.script);
        QVERIFY2(script.contains(QLatin1String(c.script)), qPrintable(script));
    }
    // When onBox is false the picture is simply not compared; the case does not claim that it
    // stayed the same.
    if (c.onBox)
        QVERIFY(open.box(customer) != before.box);
}

// Escape and the window's close are Cancel: the table's dialog after the columns' edits of the
// report (Mandatory ticked, a length changed, New).
void TestDialogCancel::closingIsCancelling_data()
{
    QTest::addColumn<int>("how");
    QTest::newRow("Cancel button") << int(closeCancel);
    QTest::newRow("Escape") << int(closeEscape);
    QTest::newRow("window close") << int(closeWindow);
}

void TestDialogCancel::closingIsCancelling()
{
    QFETCH(int, how);
    // Run on the first dialect only; the test above covers Cancel in all four.
    OpenModel open(dialects().at(0));
    PMModel* model = open.model.get();
    auto* customer = find<PMTableNormal>(model, QStringLiteral("customer"), "PMTableNormal");
    const QByteArray before = open.saved();
    ModalSeam::ScriptedAnswers answers;
    answers.push(answer(
        [](FGWPropWidget* page) {
            PMPropColumns* columns = static_cast<PMPropTable*>(page)->getColumnsPage();
            const int city = rowOf(columns, QStringLiteral("city"));
            columns->getTable()->item(city, PMPropColumns::colMandatory)->setCheckState(Qt::Checked);
            columns->getTable()->item(city, PMPropColumns::colLength)->setText(QStringLiteral("99"));
            // New is pressed last and the dialog closed straight away, so closing also has to
            // discard a row that was just added and has no name.
            press(columns, MVCPropTable::buttonNewRow);
        },
        Closing(how)));
    open.doubleClick(customer);
    QCOMPARE(answers.pending(), 0);
    QVERIFY(!model->getModified());
    QCOMPARE(open.saved(), before);
    // A new column that survived would show up as a fourth, empty name.
    QCOMPARE(customer->getColumnNames(0), QStringList({"id", "name", "city"}));
    QVERIFY(!customer->getColumn(QStringLiteral("city"))->getMandatory());
    // The shop has the lengths 80 and 60 only, so a "99" in the script could come from nothing but
    // the discarded edit.
    QVERIFY(!scriptOf(model).contains(QLatin1String("99")));
}

void TestDialogCancel::objectDialogsCancel_data()
{
    QTest::addColumn<int>("dialect");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("ok");
    const QStringList kinds = {"view", "key", "index", "reference", "procedure", "function", "trigger",
        "sequence", "domain", "model"};
    for (int d = 0; d < dialects().size(); ++d) {
        // A throwaway model that is only asked what its dialect supports; the trigger made below
        // to try it out goes with it.
        std::unique_ptr<PMModel> model(dialects().at(d).make());
        const QMap<QString, bool> supported
            = {{"view", model->getSupportsViews()}, {"reference", model->getSupportsReferences()},
                {"procedure", model->getSupportsProcedures()}, {"function", model->getSupportsFunctions()},
                {"trigger", model->getSupportsTriggers() && model->getNewTrigger()},
                {"sequence", model->getSupportsSequences()}, {"domain", model->getSupportsDomains()}};
        for (const QString& kind : kinds) {
            // "key", "index" and "model" are not in the map and so take the default true: they are
            // tested in each dialect.
            if (!supported.value(kind, true))
                continue;
            for (bool ok : {false, true}) {
                QTest::addRow("%s, %s, %s", dialects().at(d).name, qPrintable(kind), ok ? "OK" : "Cancel")
                    << d << kind << ok;
            }
        }
    }
}

// Each object's dialog: renamed on its General tab, and its grid (the key's and the reference's
// column pairs, the index's columns, the view's tables, the model's rules, domains and
// validation) edited; Cancel leaves the file as it was, OK renames.
void TestDialogCancel::objectDialogsCancel()
{
    QFETCH(int, dialect);
    QFETCH(QString, kind);
    QFETCH(bool, ok);
    OpenModel open(dialects().at(dialect));
    PMModel* model = open.model.get();
    const QByteArray before = open.saved();
    const QString beforeScript = scriptOf(model);

    static const QMap<QString, QPair<QString, const char*>> objects = {{"view", {"towns", "PMView"}},
        {"key", {"customer_pk", "PMKey"}}, {"index", {"customer_name_ix", "PMIndex"}},
        {"reference", {"orders_customer_fk", "PMReference"}}, {"procedure", {"tidy", "PMProcedure"}},
        {"function", {"twice", "PMFunction"}}, {"trigger", {"orders_touch", "PMTrigger"}},
        {"sequence", {"customer_seq", "PMSequence"}}, {"domain", {"amount", "PMDomain"}}};
    // The model is its own object here; the other kinds are looked up by the name and class given
    // in the map.
    MVCModel* object = kind == QLatin1String("model")
        ? model
        : find(model, objects.value(kind).first, objects.value(kind).second);
    QVERIFY(object);
    const QString renamed
        = kind == QLatin1String("model") ? QStringLiteral("store") : QStringLiteral("renamed");

    ModalSeam::ScriptedAnswers answers;
    // Capturing by reference works here because the dialog is run and closed before this function,
    // and the locals it uses, come to an end.
    answers.push(answer(
        [&](FGWPropWidget* page) {
            if (kind == QLatin1String("model")) {
                page->findChild<QLineEdit*>(QStringLiteral("name"))->setText(renamed);
                press(grid(page, QStringLiteral("Rules")), MVCPropTable::buttonNewRow);
                // The grid is null in a dialect without a Domains tab, and rowOf() gives -1 when
                // there is no "amount". Either way nothing is deleted.
                if (MVCPropTable* domains = grid(page, QStringLiteral("Domains"))) {
                    if (rowOf(domains, QStringLiteral("amount")) >= 0)
                        press(domains, MVCPropTable::buttonDeleteRow);
                }
                auto* validation = qobject_cast<PMPropValidation*>(tab(page, QStringLiteral("Validation")));
                QVERIFY(validation);
                const int high = validation->getLevelBox()->findData(QStringLiteral("High"));
                validation->getLevelBox()->setCurrentIndex(high);
                // Qt emits activated() only when the user picks an entry, not on
                // setCurrentIndex(), so the signal is sent by hand to stand for the user's choice.
                emit validation->getLevelBox()->activated(high);
                return;
            }
            QLineEdit* name = nameField(page);
            QVERIFY(name);
            name->setText(renamed);
            if (kind == QLatin1String("key") || kind == QLatin1String("reference")) {
                // The reference's page is a PMPropKey too, so one branch edits the pairs of both
                // kinds.
                PMPropRefColumns* pairs = qobject_cast<PMPropKey*>(page)->getColumnsPage();
                press(pairs, MVCPropTable::buttonNewRow);
                // New made a second row, so the first, which is the original pair, is made current
                // for Delete. The blank new pair is what remains.
                pairs->getTable()->setCurrentCell(0, 1);
                press(pairs, MVCPropTable::buttonDeleteRow);
            } else if (kind == QLatin1String("index")) {
                MVCPropTable* columns = grid(page, QStringLiteral("Columns"));
                press(columns, MVCPropTable::buttonNewRow);
                // customer_name_ix already has "name" in row 0, so the row added by New is row 1.
                QVERIFY(pick(columns, 1, 1, QStringLiteral("city")));
            } else if (kind == QLatin1String("view")) {
                QVERIFY2(tab(page, QStringLiteral("Tables")), page->metaObject()->className());
                auto* tables = tab(page, QStringLiteral("Tables"))->findChild<FGWValueList*>();
                tables->getLine()->setText(QStringLiteral("orders"));
                tables->slotAdd();
            }
        },
        ok ? closeOk : closeCancel));
    // The second answer is needed for Cancel as well: New opens the rule's dialog while the
    // model's is still open, whatever happens to the model's dialog later.
    if (kind == QLatin1String("model")) {
        // The new rule's own dialog, accepted.
        answers.push(
            answer([](FGWPropWidget* page) { nameField(page)->setText(QStringLiteral("fresh")); }, closeOk));
        static_cast<PMModelEditor*>(open.editor)->slotProperties();
    } else if (kind == QLatin1String("view")) {
        open.doubleClick(static_cast<DObject*>(object));
    } else {
        // The remaining kinds are not opened from a box of their own here, so their Properties are
        // called directly.
        object->slotProperties(nullptr);
    }
    QCOMPARE(answers.pending(), 0);

    const QByteArray after = open.saved();
    if (!ok) {
        QVERIFY(!model->getModified());
        QVERIFY(sameFiles(open.dir.filePath("save1.model"), open.dir.filePath("save2.model"),
            QStringLiteral("dialog-cancel-%1-%2").arg(dialect).arg(kind)));
        QCOMPARE(scriptOf(model), beforeScript);
        QCOMPARE(object->getName(),
            kind == QLatin1String("model") ? QStringLiteral("shop") : objects.value(kind).first);
        // The rule was accepted in its own dialog, but the model's dialog around it was cancelled,
        // and that has to take the rule back again.
        if (kind == QLatin1String("model"))
            QVERIFY(!find(model, QStringLiteral("fresh"), "PMRule"));
        return;
    }
    QVERIFY(model->getModified());
    QVERIFY(after != before);
    QCOMPARE(object->getName(), renamed);
    if (kind == QLatin1String("model")) {
        QVERIFY(find(model, QStringLiteral("fresh"), "PMRule"));
        // Holds also in a dialect without domains, where there was no "amount" to begin with.
        QVERIFY(!find(model, QStringLiteral("amount"), "PMDomain"));
    }
}

VT_TEST_MAIN(TestDialogCancel)
#include "tst_dialogcancel.moc"
