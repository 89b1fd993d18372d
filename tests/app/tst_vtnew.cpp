// The tabbed New dialog: its pages, the checks of a page before the dialog accepts, the holders
// found below the parent and the size kept between runs.
#include "FGWDirSelector.h"
#include "ModalSeam.h"
#include "VTNew.h"
#include "VTNewFile.h"
#include "VTNewProject.h"
#include "VTNewWorkspace.h"
#include "VTProject.h"
#include "VTWorkspace.h"
#include "VtTest.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>

// Drives real VTNew dialogs and reads their state back through the page getters. init() runs
// before each test function and before each data row, so a stored size or other setting does not
// carry over between them. The dialog looks below its parent widget for projects and workspaces,
// so a test that wants them listed creates them before the dialog. validate() runs once for each
// row of validate_data() and ends either in an accepted dialog or in one recorded message.
class TestVTNew : public QObject
{
    Q_OBJECT
private slots:
    void init() { vttest::freshHome(); }
    void pages();
    void validate_data();
    void validate();
    void holders();
    void keepsSize();
};

void TestVTNew::pages()
{
    QWidget parent;
    VTNew dialog(&parent);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("New..."));
    QCOMPARE(dialog.getTabs()->count(), 3);
    QCOMPARE(dialog.getTabs()->tabText(0), QStringLiteral("Files"));
    QCOMPARE(dialog.getTabs()->tabText(2), QStringLiteral("Workspaces"));
    QCOMPARE(dialog.getFilePage()->getType(), QStringLiteral("Logical Model"));
    QCOMPARE(dialog.getFilePage()->getIconView()->item(1)->text(), QStringLiteral("Physical Model (SQL92)"));
    QCOMPARE(dialog.getProjectPage()->getType(), QStringLiteral("Vantorel"));
    QCOMPARE(dialog.getFilePage()->getProjectCombo()->count(), 1);
    // With nothing below the parent, the file page offers one entry and the project page two, so
    // found projects start at index 1 and found workspaces at index 2.
    QCOMPARE(dialog.getProjectPage()->getWorkspaceCombo()->count(), 2);
    QVERIFY(!dialog.getProjectPage()->getWorkspace());
    dialog.getProjectPage()->getWorkspaceCombo()->setCurrentIndex(1);
    QVERIFY(dialog.getProjectPage()->isNewWorkspace());
    // Choosing a new workspace still gives a null getWorkspace(), so only isNewWorkspace() tells
    // this choice from having none.
    QVERIFY(!dialog.getProjectPage()->getWorkspace());
    QCOMPARE(dialog.getWorkspacePage()->getLocation(), QString());
    dialog.getWorkspacePage()->getLocationSelector()->setDirectory(QStringLiteral("/home/u/work"));
    // The location comes back with a trailing slash added, while an unset one stays empty.
    QCOMPARE(dialog.getWorkspacePage()->getLocation(), QStringLiteral("/home/u/work/"));
}

void TestVTNew::validate_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("message"); // empty: accepted

    QTest::newRow("files complete") << 0 << true << "orders" << "/tmp" << "";
    // Each refused row leaves out exactly one entry, so the expected message does not depend on
    // the order of the checks.
    QTest::newRow("no type") << 0 << false << "orders" << "/tmp" << "Please select the type you want to create.";
    QTest::newRow("no name") << 1 << true << "" << "/tmp" << "Please enter name.";
    QTest::newRow("no location") << 2 << true << "shop" << "" << "Please select a location.";
    QTest::newRow("workspace complete") << 2 << true << "shop" << "/tmp" << "";
}

void TestVTNew::validate()
{
    QFETCH(int, tab);
    QFETCH(bool, type);
    QFETCH(QString, name);
    QFETCH(QString, location);
    QFETCH(QString, message);
    QWidget parent;
    VTNew dialog(&parent);
    dialog.getTabs()->setCurrentIndex(tab);
    auto* page = qobject_cast<VTNewPage*>(dialog.getCurrentPage());
    // A page starts with a type selected, so only the case without one has to clear it.
    if (!type)
        page->getIconView()->setCurrentItem(nullptr);
    page->getNameEdit()->setText(name);
    page->getLocationSelector()->setDirectory(location);
    // Has to be in place before slotOk(), so that the message raised there is recorded.
    ModalSeam::ScriptedAnswers answers;
    dialog.slotOk();
    if (message.isEmpty()) {
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(answers.requests().isEmpty());
        return;
    }
    // Rejected is also the result a QDialog starts with; the recorded request below shows that
    // slotOk() really refused.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(answers.requests().size(), 1);
    QCOMPARE(answers.requests().at(0).title, QStringLiteral("Vantorel"));
    QCOMPARE(answers.requests().at(0).text, message);
}

void TestVTNew::holders()
{
    QWidget parent;
    auto* workspace = new VTWorkspace;
    workspace->setParent(&parent);
    workspace->setFileName(QStringLiteral("/home/u/shop.v2.VTWorkspace"));
    VTProject* first = workspace->addProject(QString());
    first->setName(QStringLiteral("Orders"));
    VTNew dialog(&parent);
    QComboBox* projects = dialog.getFilePage()->getProjectCombo();
    QCOMPARE(projects->count(), 2);
    QCOMPARE(projects->itemText(1), QStringLiteral("Orders"));
    QVERIFY(!dialog.getFilePage()->getProject());
    projects->setCurrentIndex(1);
    QCOMPARE(dialog.getFilePage()->getProject(), first);
    QComboBox* workspaces = dialog.getProjectPage()->getWorkspaceCombo();
    // Only the last suffix is dropped: "shop.v2.VTWorkspace" is listed as "shop.v2".
    QCOMPARE(workspaces->itemText(2), QStringLiteral("shop.v2"));
    workspaces->setCurrentIndex(2);
    QCOMPARE(dialog.getProjectPage()->getWorkspace(), workspace);
    QVERIFY(!dialog.getProjectPage()->isNewWorkspace());
}

void TestVTNew::keepsSize()
{
    QWidget parent;
    QSize size;
    {
        // The inner scope destroys the first dialog before the second is built, which then has to
        // find the stored size.
        VTNew dialog(&parent);
        // Differs from the default size, so a dialog that restored nothing would fail the
        // comparison.
        size = dialog.size() + QSize(50, 20);
        dialog.resize(size);
    }
    VTNew again(&parent);
    QCOMPARE(again.size(), size);
    QCOMPARE(QSettings().value(QStringLiteral("/Farrowgate/VTNew/w")).toInt(), size.width());
}

VT_TEST_MAIN(TestVTNew)
#include "tst_vtnew.moc"
