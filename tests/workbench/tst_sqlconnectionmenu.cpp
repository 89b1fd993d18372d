// A connection's row menu as a user uses it: the row right-clicked in its tree, the entry clicked
// with the mouse in the menu that pops up, and each dialog, chooser and question the entry opens
// run with its own event loop and answered from inside it. Properties... (and the menu again),
// New SQL File..., Add SQL File..., Connect... with its password asked, Disconnect of an open
// insert answered Commit, Rollback and Cancel, and Remove: each entry runs once its menu has
// returned from the click and gone, and does what it says.

#include "VtTest.h"

#include "MVCContainer.h"
#include "MVCControllerListView.h"
#include "MVCControllerListViewItem.h"
#include "MVCModelFile.h"
#include "MVCPropName.h"
#include "ModalSeam.h"
#include "OdixConnection.h"
#include "RowMenu.h"
#include "SQLConnection.h"
#include "SQLFile.h"
#include "SessionHelpers.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>

using namespace sessionhelpers;

namespace {

const QString kTable = QStringLiteral("vt_rowmenu");

// A tree holding a container with one connection, named Shop, on the data source.
struct Tree
{
    MVCControllerListView view;
    MVCContainer holder;
    QPointer<SQLConnection> connection;

    explicit Tree(const vttest::DataSource& ds)
    {
        view.resize(400, 300);
        view.show();
        holder.setListView(&view);
        connection = new SQLConnection(&holder);
        connection->setDSN(ds.dsn);
        connection->setUID(ds.user);
        connection->setName(QStringLiteral("Shop"));
        connection->setListViewItem(holder.getListViewItem());
        holder.getListViewItem()->setExpanded(true);
        // The password is asked at each Connect.
        connection->getConnection()->setPromptPassword(true);
    }
    ~Tree()
    {
        if (connection)
            connection->setModified(false);
        holder.setModified(false);
    }
};

ModalSeam::Answer connectWith(const QString& password)
{
    return ModalSeam::Answer::accept([password](QDialog* dialog) {
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("password"));
        QVERIFY(field);
        field->setText(password);
    });
}

QString rowsSeen(SQLConnection* second)
{
    const QString value = first(second->getConnection(), QStringLiteral("select count(*) from ") + kTable);
    second->getConnection()->doRollback();
    return value;
}

} // namespace

class TestSQLConnectionMenu : public QObject
{
    Q_OBJECT

private slots:
    void init() { vttest::freshHome(); }
    void cleanup() { rowmenu::settle(); }

    // Properties...: renamed and OK in the dialog's own loop; the menu opens again afterwards.
    void properties()
    {
        const vttest::DataSource none {QString(), QStringLiteral("none"), {}, {}};
        Tree tree(none);
        QVERIFY(QTest::qWaitForWindowExposed(&tree.view));
        ModalSeam::ScriptedAnswers answers(ModalSeam::AnswerInWindow);
        answers.push(ModalSeam::Answer::accept([](QDialog* dialog) {
            auto* page = dialog->findChild<MVCPropName*>();
            QVERIFY(page);
            page->setName(QStringLiteral("Store"));
        }));
        CHOOSE_IN(&tree.view, tree.connection, "&Properties...");
        QCOMPARE(answers.requests().size(), 1);
        QCOMPARE(answers.requests().at(0).dialogClass, QStringLiteral("FGWPropDialog"));
        QCOMPARE(tree.connection->getName(), QStringLiteral("Store"));
        QPointer<QMenu> again = rowmenu::openMenu(&tree.view, tree.connection->getListViewItem());
        QVERIFY(again);
        QTest::keyClick(again, Qt::Key_Escape);
        rowmenu::settle();
        QVERIFY(!again);
    }

    // New SQL File... adds a new file; Add SQL File... the file chosen in its chooser's own loop.
    void sqlFiles()
    {
        const QString dir = vttest::freshHome();
        const QString name = dir + QStringLiteral("/added.sql");
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("select 1;\n") > 0);
        file.close();
        const vttest::DataSource none {QString(), QStringLiteral("none"), {}, {}};
        Tree tree(none);
        QVERIFY(QTest::qWaitForWindowExposed(&tree.view));
        ModalSeam::ScriptedAnswers answers(ModalSeam::AnswerInWindow);
        CHOOSE_IN(&tree.view, tree.connection, "New SQL File...");
        QCOMPARE(tree.connection->getChildren().size(), size_t(1));
        QVERIFY(tree.connection->getChildren().front()->getListViewItem());

        answers.push(ModalSeam::Answer::fileList({name}));
        CHOOSE_IN(&tree.view, tree.connection, "Add SQL File...");
        QCOMPARE(answers.requests().size(), 1);
        QCOMPARE(answers.requests().at(0).kind, ModalSeam::KindOpenFiles);
        QCOMPARE(tree.connection->getChildren().size(), size_t(2));
        auto* added = qobject_cast<SQLFile*>(tree.connection->getChildren().back());
        QVERIFY(added);
        QCOMPARE(QFileInfo(added->getFileName()).absoluteFilePath(), name);

        // Cancelled in the chooser: nothing more.
        answers.push(ModalSeam::Answer::cancel());
        CHOOSE_IN(&tree.view, tree.connection, "Add SQL File...");
        QCOMPARE(tree.connection->getChildren().size(), size_t(2));
        for (MVCModel* child : tree.connection->getChildren()) {
            if (auto* file = qobject_cast<MVCModelFile*>(child))
                file->setModified(false);
        }
    }

    // Connect... with the password asked in the connect dialog, an insert, then Disconnect
    // answered Commit, Rollback or Cancel in the question's own loop; then Remove.
    void disconnectWithOpenInsert_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("Commit") << 0;
        QTest::newRow("Rollback") << 1;
        QTest::newRow("Cancel") << 2;
    }

    void disconnectWithOpenInsert()
    {
        QFETCH(int, answer);
        VT_REQUIRE_DATA_SOURCE(ds, "sqlite");
        SQLConnection second;
        second.setDSN(ds.dsn);
        second.setUID(ds.user);
        second.setPWD(ds.password);
        second.slotConnect();
        QVERIFY(second.getConnection()->getIsConnected());
        execute(second.getConnection(), QStringLiteral("DROP TABLE IF EXISTS ") + kTable);
        QVERIFY(execute(second.getConnection(), QStringLiteral("CREATE TABLE %1 (a INTEGER)").arg(kTable)));
        QVERIFY(second.getConnection()->doCommit());
        {
            Tree tree(ds);
            QVERIFY(QTest::qWaitForWindowExposed(&tree.view));
            ModalSeam::ScriptedAnswers answers(ModalSeam::AnswerInWindow);
            answers.push(connectWith(ds.password));
            CHOOSE_IN(&tree.view, tree.connection, "&Connect...");
            QCOMPARE(answers.requests().size(), 1);
            QCOMPARE(answers.requests().at(0).dialogClass, QStringLiteral("OdixConnectDialog"));
            OdixConnection* c = tree.connection->getConnection();
            QVERIFY(c->getIsConnected());
            QVERIFY(execute(c, QStringLiteral("insert into %1 values (1)").arg(kTable)));
            QCOMPARE(c->getTransactionState(), OdixConnection::TransactionChanges);

            answers.clear();
            answers.push(ModalSeam::Answer::choice(answer));
            CHOOSE_IN(&tree.view, tree.connection, "&Disconnect");
            QCOMPARE(answers.requests().size(), 1);
            QCOMPARE(answers.requests().at(0).title, QStringLiteral("Open transaction"));
            QCOMPARE(c->getIsConnected(), answer == 2);
            QCOMPARE(rowsSeen(&second), answer == 0 ? QStringLiteral("1") : QStringLiteral("0"));

            // Remove: a session still open asks again (answered Rollback), and the row goes.
            answers.clear();
            if (answer == 2)
                answers.push(ModalSeam::Answer::choice(1));
            CHOOSE_IN(&tree.view, tree.connection, "&Remove");
            QVERIFY(!tree.connection);
            QCOMPARE(answers.requests().size(), answer == 2 ? 1 : 0);
            QCOMPARE(tree.holder.getListViewItem()->childCount(), 0);
            QCOMPARE(rowsSeen(&second), answer == 0 ? QStringLiteral("1") : QStringLiteral("0"));
        }
        second.getConnection()->doRollback();
        execute(second.getConnection(), QStringLiteral("DROP TABLE IF EXISTS ") + kTable);
        second.getConnection()->doCommit();
    }
};

QTEST_MAIN(TestSQLConnectionMenu)
#include "tst_sqlconnectionmenu.moc"
