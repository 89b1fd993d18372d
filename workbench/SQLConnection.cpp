#include "SQLConnection.h"

#include "ContextMenu.h"
#include "MVCClosePlan.h"
#include "MVCControllerListViewItem.h"
#include "ModalSeam.h"
#include "ODBCMessage.h"
#include "OdixConnection.h"
#include "OdixEnvironment.h"
#include "OdixWait.h"
#include "SQLConnectionPropWidget.h"
#include "SQLFile.h"
#include "SQLFileEditor.h"
#include "SQLListViewItemConnection.h"
#include "SQLPasswordStore.h"
#include "SQLThread.h"

#include <QDir>
#include <QDomDocument>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>
#include <QTimer>
#include <QtDebug>

namespace {

const char* const kSourceFile = "SQLConnection.cpp";

QString flag(bool b)
{
    return b ? QStringLiteral("1") : QStringLiteral("0");
}

// A flag attribute: on exactly when it is a decimal number other than 0.
bool readFlag(const QDomElement& element, const QString& name)
{
    bool ok = false;
    const int n = element.attribute(name).toInt(&ok, 10);
    return ok && n != 0;
}

} // namespace

SQLConnection::SQLConnection(MVCContainer* parent, const char* name)
    : MVCContainer(parent, name)
{
    penvironment = new OdixEnvironment();
    pconnection = new OdixConnection(penvironment);
    // The default password of older versions is not taken from the settings: passwords are kept
    // in the secret store only.
    QSettings settings;
    stringDSN = settings.value(QStringLiteral("/Farrowgate/SQLConnection/Defaults/DataSourceName"), QString())
                    .toString();
    stringUID
        = settings.value(QStringLiteral("/Farrowgate/SQLConnection/Defaults/UserID"), QString()).toString();
    connect(penvironment, &OdixEnvironment::signalMessage, this, &SQLConnection::signalMessage);
    connect(pconnection, &OdixConnection::signalConnected, this, &SQLConnection::slotConnected);
    connect(pconnection, &OdixConnection::signalDisconnected, this, &SQLConnection::slotDisconnected);
}

SQLConnection::~SQLConnection()
{
    if (pconnection) {
        disconnect(pconnection, nullptr, this, nullptr);
        // The session ends within a bounded time: one that another thread still holds (a
        // statement that has not returned) is given up at once; another is disconnected in a
        // thread of its own, and given up when that does not end in time. A session given up goes
        // with the connection and its environment once it is released.
        if (pconnection->getIsConnected()) {
            if (pconnection->getIsBusy())
                pconnection->doGiveUp();
            else
                pconnection->doEndWork(OdixConnection::EndDisconnect, nullptr, false);
        }
        OdixConnection::doDelete(pconnection, penvironment);
        pconnection = nullptr;
        penvironment = nullptr;
    }
    delete penvironment;
    penvironment = nullptr;
}

void SQLConnection::setDSN(const QString& dsn)
{
    stringDSN = dsn;
}

void SQLConnection::setUID(const QString& uid)
{
    stringUID = uid;
}

void SQLConnection::setPWD(const QString& pwd)
{
    stringPWD = pwd;
    bPasswordMissing = false;
}

void SQLConnection::setSavePassword(bool b)
{
    bSavePassword = b;
}

void SQLConnection::setAutoConnect(bool b)
{
    bAutoConnect = b;
}

QPixmap SQLConnection::getIcon() const
{
    return QPixmap(pconnection && pconnection->getIsConnected() ? QStringLiteral(":/Connected16x16.png")
                                                                : QStringLiteral(":/Disconnected16x16.png"));
}

QString SQLConnection::getDSN() const
{
    return stringDSN;
}

QString SQLConnection::getUID() const
{
    return stringUID;
}

QString SQLConnection::getPWD() const
{
    return stringPWD;
}

OdixEnvironment* SQLConnection::getEnvironment() const
{
    return penvironment;
}

OdixConnection* SQLConnection::getConnection() const
{
    return pconnection;
}

bool SQLConnection::getSavePassword() const
{
    return bSavePassword;
}

bool SQLConnection::getAutoConnect() const
{
    return bAutoConnect;
}

QString SQLConnection::getVersion() const
{
    return QStringLiteral("2.2");
}

SQLFile* SQLConnection::getNewSQLFile(const QString& fileName)
{
    auto* file = new SQLFile(this, nullptr);
    file->setOpenWithEditor(true);
    file->setEditorParent(getEditorParent());
    file->setFileName(fileName);
    file->setListViewItem(getListViewItem());
    if (MVCControllerListViewItem* row = getListViewItem(); row && row->treeWidget())
        row->setExpanded(true);
    connect(file, &MVCModel::signalCreated, this, &MVCModel::signalCreated);
    emit signalCreated(file);
    return file;
}

void SQLConnection::slotConnect(QWidget* pwidgetParent)
{
    if (bPasswordToRead) {
        // The connect goes on once the secret store has answered (or has not, in time).
        bConnectWaiting = true;
        pwidgetConnectParent = pwidgetParent;
        doReadStoredPassword();
        return;
    }
    const bool bAsk = bPasswordMissing;
    if (!pconnection->doConnect(pwidgetParent, &stringDSN, &stringUID, &stringPWD, bAsk))
        return;
    if (bAsk) {
        bPasswordMissing = false;
        if (bSavePassword)
            doStorePassword();
    }
}

bool SQLConnection::doEndTransaction(QWidget* parent)
{
    MVCClosePlan plan;
    return doAskEndTransaction(parent, &plan) && plan.run();
}

bool SQLConnection::doAskEndWork(MVCClosePlan* plan)
{
    return doAskEndTransaction(getEditorParent(), plan) && MVCContainer::doAskEndWork(plan);
}

QString SQLConnection::getConnectionName() const
{
    return getName().isEmpty() ? pconnection->getDataSourceName() : getName();
}

bool SQLConnection::doAskEndTransaction(QWidget* parent, MVCClosePlan* plan)
{
    if (!pconnection->getIsConnected())
        return true;
    const QString name = getConnectionName();
    QList<QPointer<SQLFileEditor>> editors;
    bool running = false;
    for (MVCModel* child : getChildren()) {
        if (auto* file = qobject_cast<SQLFile*>(child)) {
            if (SQLFileEditor* editor = file->getSQLFileEditor()) {
                editors << editor;
                running = running || editor->getQueryRunning();
            }
        }
    }
    // A statement still running is stopped only when the user agrees: Cancel leaves it running.
    if (running
        && ModalSeam::choice(parent, QMessageBox::Warning, tr("Running statement"),
               tr("A statement is still running on %1.\nStop it?").arg(name), {tr("&Stop"), tr("&Cancel")}, 0,
               1)
            != 0)
        return false;
    if (running || pconnection->getIsBusy()) {
        // The statements stop once what the user asked to save is saved (the plan saves first):
        // nothing waits on the connection before. What their transaction holds is asked about
        // once they have stopped. (A statement of an editor closed meanwhile may still hold the
        // session too.)
        const QPointer<QWidget> widget(parent);
        plan->add(MVCClosePlan::stageEndWork, this,
            [this, editors, widget] { return doEndRunningWork(widget, editors); });
        return true;
    }
    return doAskEndOpenTransaction(parent, plan);
}

bool SQLConnection::doEndRunningWork(QWidget* parent, const QList<QPointer<SQLFileEditor>>& editors)
{
    if (!pconnection->getIsConnected())
        return true;
    const QString name = getConnectionName();
    // A run stops its own statement. The session is cancelled here only when no run holds it: a
    // second cancel of the same statement could reach the driver while it takes the transaction
    // back to its savepoint, and the server would then roll back the whole transaction.
    bool runsStopping = false;
    for (const QPointer<SQLFileEditor>& editor : editors) {
        if (editor && editor->getThread() && !editor->getThread()->isFinished()) {
            editor->doAskStop();
            runsStopping = true;
        }
    }
    if (!runsStopping && pconnection->getIsBusy())
        pconnection->doCancelLater();
    const auto ended = [this, &editors] {
        for (const QPointer<SQLFileEditor>& editor : editors) {
            if (editor && editor->getThread() && !editor->getThread()->isFinished())
                return false;
        }
        return !pconnection->getIsBusy();
    };
    OdixWait wait(parent, tr("Running statement"), tr("Stopping the statement on %1...").arg(name),
        tr("Stop &Waiting"));
    if (wait.run(ended, OdixConnection::getEndWaitMilliseconds()) == OdixWait::Done) {
        // The runs have ended: their last events are taken in, and the transaction they leave is
        // asked about as it is now.
        for (const QPointer<SQLFileEditor>& editor : editors) {
            if (editor)
                editor->stopThread();
        }
        MVCClosePlan plan;
        return doAskEndOpenTransaction(parent, &plan) && plan.run();
    }
    // Not ended in time, or the user stopped waiting: the runs are cut off, and the session is
    // given up. Nothing of the window calls into it again.
    for (const QPointer<SQLFileEditor>& editor : editors) {
        if (editor)
            editor->doCutOff();
    }
    pconnection->doGiveUp();
    ModalSeam::warning(
        parent, tr("Open transaction"), pconnection->getGivenUpText(OdixConnection::GivenUpStatement));
    return true;
}

bool SQLConnection::doEndTransactionWithin(int work, QWidget* parent, bool box)
{
    const auto end = OdixConnection::EndWork(work);
    bool done = false;
    bool started = false;
    if (pconnection->doEndWork(end, box ? parent : nullptr, true, &done, &started)
        == OdixConnection::EndGivenUp) {
        const bool commit = end == OdixConnection::EndCommit;
        ModalSeam::warning(parent, tr("Open transaction"),
            pconnection->getGivenUpText(
                commit ? OdixConnection::GivenUpCommit : OdixConnection::GivenUpRollback, commit && started));
        return true;
    }
    return done;
}

bool SQLConnection::doAskEndOpenTransaction(QWidget* parent, MVCClosePlan* plan)
{
    if (!pconnection->getIsConnected())
        return true;
    const QString name = getConnectionName();
    OdixConnection* connection = pconnection;
    QPointer<QWidget> widget(parent);
    switch (pconnection->getTransactionState()) {
    case OdixConnection::TransactionNone:
        return true;
    case OdixConnection::TransactionQueries:
        // Nothing to lose; a failure here is left to the disconnect, which rolls back as well.
        plan->add(MVCClosePlan::stageEndWork, this, [this, widget] {
            doEndTransactionWithin(OdixConnection::EndRollback, widget, false);
            return true;
        });
        return true;
    case OdixConnection::TransactionChanges:
        break;
    }
    // A session known to have ended has nothing left to commit: the loss is told, and the connection
    // goes. (The driver is not asked now: some ask the server, and nothing calls into the
    // connection before what the user asked to save is saved. A commit finds a loss not known yet,
    // and says so.)
    if (pconnection->getIsLostKnown()) {
        ModalSeam::warning(parent, tr("Open transaction"),
            tr("The connection to %1 has been lost: the changes of its transaction were not committed "
               "and are lost.")
                .arg(name));
        pconnection->doTransactionEnded();
        return true;
    }
    // Nor has a transaction that the server rolled back: the loss is told, and it is rolled back.
    if (pconnection->getIsRolledBack()) {
        ModalSeam::warning(parent, tr("Open transaction"), pconnection->getRolledBackText());
        plan->add(MVCClosePlan::stageEndWork, this, [this, widget] {
            doEndTransactionWithin(OdixConnection::EndRollback, widget, false);
            return true;
        });
        return true;
    }
    const int answer = ModalSeam::choice(parent, QMessageBox::Warning, tr("Open transaction"),
        tr("The transaction on %1 holds changes that are not committed.\n"
           "Commit them or roll them back?")
            .arg(name),
        {tr("&Commit"), tr("&Rollback"), tr("&Cancel")}, 0, 2);
    if (answer == 0) {
        plan->add(MVCClosePlan::stageEndWork, this, [this, connection, widget] {
            if (doEndTransactionWithin(OdixConnection::EndCommit, widget, true))
                return true;
            // A session found ended by the commit keeps nothing to come back to: its box has said so.
            if (!connection->getIsLostKnown())
                return false;
            connection->doTransactionEnded();
            return true;
        });
        return true;
    }
    if (answer == 1) {
        // A rollback that fails loses nothing more than the disconnect that follows.
        plan->add(MVCClosePlan::stageEndWork, this, [this, widget] {
            doEndTransactionWithin(OdixConnection::EndRollback, widget, true);
            return true;
        });
        return true;
    }
    return false;
}

void SQLConnection::slotDisconnect()
{
    QWidget* parent = getEditorParent();
    if (!doEndTransaction(parent))
        return;
    // A session given up meanwhile has nothing left to disconnect.
    if (!pconnection->getIsConnected())
        return;
    pconnection->listMessages.doClear();
    if (!doDisconnectWithin(parent) || !pconnection->getIsConnected())
        return;
    QStringList reasons;
    for (ODBCObject* p = pconnection->listMessages.pFirst; p; p = p->pNext) {
        const auto* message = static_cast<ODBCMessage*>(p);
        if (message->nType != ODBCMessage::Error)
            continue;
        const QString state = QString::fromLatin1(message->szSqlState).trimmed();
        const QString text = QString::fromUtf8(message->pszMessage ? message->pszMessage : "");
        reasons << (state.isEmpty() ? text : QStringLiteral("[%1] %2").arg(state, text));
    }
    if (reasons.isEmpty())
        reasons << tr("The reasons are on the ODBC page.");
    ModalSeam::warning(parent, tr("Disconnect"),
        tr("The connection to %1 stays open: it could not be closed.\n%2")
            .arg(pconnection->getDataSourceName(), reasons.join(QLatin1Char('\n'))));
}

bool SQLConnection::doDisconnectWithin(QWidget* parent)
{
    if (pconnection->getIsBusy()) {
        // A statement still holds the session (one cut off from its editor): it is not waited for.
        pconnection->doGiveUp();
        ModalSeam::warning(
            parent, tr("Disconnect"), pconnection->getGivenUpText(OdixConnection::GivenUpStatement));
        return false;
    }
    if (pconnection->doEndWork(OdixConnection::EndDisconnect, parent, true) == OdixConnection::EndGivenUp) {
        ModalSeam::warning(
            parent, tr("Disconnect"), pconnection->getGivenUpText(OdixConnection::GivenUpDisconnect));
        return false;
    }
    return true;
}

bool SQLConnection::doClose(const MVCClosePlan& plan)
{
    // The session ends with the close (the connection goes with its container), within a bounded
    // time, while the window still answers.
    if (pconnection->getIsConnected())
        doDisconnectWithin(getEditorParent());
    return MVCContainer::doClose(plan);
}

bool SQLConnection::slotRemove()
{
    const QPointer<SQLConnection> self(this);
    const QPointer<MVCModelFile> holder(qobject_cast<MVCModelFile*>(getParent()));
    if (!slotClose())
        return false;
    // The session has ended and the editors on it are closed; the connection goes with the
    // object (a connection never saved that the user did not want saved went with its close).
    // The workspace (or project) that listed it has changed.
    if (holder)
        holder->setModified(true);
    return !self || MVCModel::slotDelete();
}

SQLFile* SQLConnection::slotNewSQLFile()
{
    SQLFile* file = getNewSQLFile(QString());
    file->slotOpenEditor();
    return file;
}

SQLFile* SQLConnection::slotAddSQLFile()
{
    const QStringList files = ModalSeam::getOpenFileNames(
        nullptr, tr("Open SQL Files"), QString(), QStringLiteral("SQL (*.sql)"));
    SQLFile* last = nullptr;
    for (const QString& name : files)
        last = getNewSQLFile(QFileInfo(name).absoluteFilePath());
    return last;
}

void SQLConnection::slotConnected()
{
    if (MVCControllerListViewItem* row = getListViewItem())
        row->setIcon(0, QIcon(getIcon()));
    emit signalReconnectEditor();
    emit signalConnected();
}

void SQLConnection::slotDisconnected()
{
    if (MVCControllerListViewItem* row = getListViewItem())
        row->setIcon(0, QIcon(getIcon()));
    emit signalReconnectEditor();
    emit signalDisconnected();
}

MVCControllerListViewItem* SQLConnection::getListViewItem(MVCControllerListView* view)
{
    return new SQLListViewItemConnection(this, view);
}

MVCControllerListViewItem* SQLConnection::getListViewItem(MVCControllerListViewItem* parentRow)
{
    return new SQLListViewItemConnection(this, parentRow);
}

QWidget* SQLConnection::getPropertiesWidget(QWidget* parent)
{
    return new SQLConnectionPropWidget(this, parent);
}

QMenu* SQLConnection::getContextMenu(QWidget* parent)
{
    // Each entry runs once the menu has returned from its click (ContextMenu).
    auto* menu = new QMenu(parent);
    ContextMenu::addEntry(menu, QIcon(QPixmap(QStringLiteral(":/Properties16x16.png"))), tr("&Properties..."),
        this, [this] { slotProperties(nullptr); });
    menu->addSeparator();
    ContextMenu::addEntry(menu, QIcon(QPixmap(QStringLiteral(":/Delete16x16.png"))), tr("&Remove"), this,
        [this] { slotRemove(); });
    menu->addSeparator();
    ContextMenu::addEntry(menu, tr("New SQL File..."), this, [this] { slotNewSQLFile(); });
    ContextMenu::addEntry(menu, tr("Add SQL File..."), this, [this] { slotAddSQLFile(); });
    if (pconnection->getIsConnected())
        ContextMenu::addEntry(menu, QIcon(QPixmap(QStringLiteral(":/Disconnected16x16.png"))),
            tr("&Disconnect"), this, [this] { slotDisconnect(); });
    else
        ContextMenu::addEntry(menu, QIcon(QPixmap(QStringLiteral(":/Connected16x16.png"))), tr("&Connect..."),
            this, [this] { slotConnect(nullptr); });
    return menu;
}

bool SQLConnection::doDataClear()
{
    MVCContainer::doDataClear();
    return true;
}

bool SQLConnection::doDataWrite(const QString& fileName)
{
    QDomDocument doc;
    QDomElement root = getNewRootElement(&doc);

    // The password itself is never written: with save-password on it goes to the secret store.
    QDomElement properties = doc.createElement(QStringLiteral("Properties"));
    properties.setAttribute(QStringLiteral("DataSourceName"), getDSN());
    properties.setAttribute(QStringLiteral("UserID"), getUID());
    properties.setAttribute(QStringLiteral("SavePassword"), flag(getSavePassword()));
    properties.setAttribute(
        QStringLiteral("PromptDataSourceName"), flag(pconnection->getPromptDataSourceName()));
    properties.setAttribute(QStringLiteral("PromptUserID"), flag(pconnection->getPromptUserID()));
    properties.setAttribute(QStringLiteral("PromptPassword"), flag(pconnection->getPromptPassword()));
    properties.setAttribute(QStringLiteral("AutoConnect"), flag(getAutoConnect()));
    root.appendChild(properties);

    const std::list<MVCModel*> children = getModels(QString(), QString(), QStringLiteral("MVCModelFile"), 1);
    int listedCount = 0;
    size_t kept = 0;
    for (MVCModel* model : children) {
        auto* child = qobject_cast<MVCModelFile*>(model);
        if (!child)
            continue;
        // A child that is not saved (its chooser cancelled, its file not written) leaves the
        // connection's file as it was.
        bool listed = true;
        if (!doSaveChild(child, getChildNeedsSave(child), &listed))
            return false;
        if (!listed)
            continue;
        doAppendKeptChildren(&doc, &root, fileName, listedCount++, &kept);
        QDomElement element = doc.createElement(QStringLiteral("Child"));
        element.setAttribute(QStringLiteral("Class"), QString::fromLatin1(child->metaObject()->className()));
        element.setAttribute(QStringLiteral("Location"), getRelativeLocation(fileName, child->getFileName()));
        root.appendChild(element);
    }
    doAppendKeptChildren(&doc, &root, fileName, -1, &kept);
    if (!getComment().isEmpty())
        root.appendChild(doc.createCDATASection(getComment()));

    QString error;
    if (!writeDocument(doc, fileName, &error)) {
        doMessageBox(nullptr, QStringLiteral("WARNING"), QStringLiteral("Model View SQL"), error);
        return false;
    }
    doStorePassword();
    return true;
}

bool SQLConnection::getChildNeedsSave(const MVCModelFile* child) const
{
    return child->getFileName().isEmpty() || child->getModified();
}

bool SQLConnection::doElementRead(const QString& directory, QDomElement element)
{
    const QString tag = element.tagName();
    if (tag == QLatin1String("Child")) {
        const QString className = element.attribute(QStringLiteral("Class"));
        if (className != QLatin1String("SQLFile")) {
            qDebug("[%s][%d] %s: Unknown child class (%s)", kSourceFile, __LINE__, metaObject()->className(),
                qPrintable(className));
            return false;
        }
        QString location = element.attribute(QStringLiteral("Location"));
        if (!location.isEmpty() && !location.startsWith(QLatin1Char('/')))
            location = directory + QLatin1Char('/') + location;
        getNewSQLFile(QDir::cleanPath(location));
        return true;
    }
    if (tag == QLatin1String("Properties")) {
        stringDSN = element.attribute(QStringLiteral("DataSourceName"));
        stringUID = element.attribute(QStringLiteral("UserID"));
        // Files of older versions may hold the password in clear; it is used and never written again.
        const bool bClearPassword = element.hasAttribute(QStringLiteral("Password"));
        stringPWD = element.attribute(QStringLiteral("Password"));
        bPasswordMissing = false;
        setSavePassword(readFlag(element, QStringLiteral("SavePassword")));
        pconnection->setPromptDataSourceName(readFlag(element, QStringLiteral("PromptDataSourceName")));
        pconnection->setPromptUserID(readFlag(element, QStringLiteral("PromptUserID")));
        pconnection->setPromptPassword(readFlag(element, QStringLiteral("PromptPassword")));
        setAutoConnect(readFlag(element, QStringLiteral("AutoConnect")));
        // The store is asked once the file has been read, never while it is.
        bPasswordToRead = getSavePassword() && !bClearPassword;
        if (bPasswordToRead)
            QTimer::singleShot(0, this, [this] { doReadStoredPassword(); });
        return true;
    }
    qDebug(
        "[%s][%d] %s: Unknown tag (%s)", kSourceFile, __LINE__, metaObject()->className(), qPrintable(tag));
    return false;
}

void SQLConnection::doReadStoredPassword()
{
    if (!bPasswordToRead || bPasswordReading)
        return;
    bPasswordReading = true;
    const QString dsn = stringDSN;
    const QString uid = stringUID;
    // A store that does not answer in time leaves the password to be asked for.
    auto* timeout = new QTimer(this);
    timeout->setSingleShot(true);
    connect(timeout, &QTimer::timeout, this, [this, timeout, dsn, uid] {
        timeout->deleteLater();
        doTakeStoredPassword(false, SQLPasswordStore::resultUnavailable, QString(), dsn, uid);
    });
    timeout->start(SQLPasswordStore::getAnswerTimeout());
    SQLPasswordStore::doReadLater(dsn, uid, timeout,
        [this, timeout, dsn, uid](
            SQLPasswordStore::enumResults result, const QString& password, const QString&) {
            timeout->stop();
            timeout->deleteLater();
            doTakeStoredPassword(true, result, password, dsn, uid);
        });
}

void SQLConnection::doTakeStoredPassword(
    bool answered, int result, const QString& password, const QString& dsn, const QString& uid)
{
    bPasswordReading = false;
    if (!bPasswordToRead)
        return;
    bPasswordToRead = false;
    // A password or a key given meanwhile wins over the store's.
    if (dsn == stringDSN && uid == stringUID && stringPWD.isEmpty()) {
        if (answered && result == SQLPasswordStore::resultDone) {
            stringPWD = password;
            stringStoredDSN = stringDSN;
            stringStoredUID = stringUID;
            bPasswordStored = true;
            bPasswordMissing = false;
        } else {
            bPasswordMissing = true;
        }
    }
    if (bConnectWaiting) {
        bConnectWaiting = false;
        slotConnect(pwidgetConnectParent);
    }
}

void SQLConnection::doStorePassword()
{
    // The store is told without waiting for it; a refusal is reported when it answers.
    const bool bKeyChanged = stringStoredDSN != stringDSN || stringStoredUID != stringUID;
    if (bPasswordStored && (!bSavePassword || bKeyChanged)) {
        SQLPasswordStore::doRemoveLater(stringStoredDSN, stringStoredUID, this, {});
        bPasswordStored = false;
    }
    if (!bSavePassword || bPasswordMissing || bPasswordToRead)
        return;
    const QString dsn = stringDSN;
    const QString uid = stringUID;
    stringStoredDSN = dsn;
    stringStoredUID = uid;
    bPasswordStored = true;
    SQLPasswordStore::doWriteLater(dsn, uid, stringPWD, this,
        [this, dsn, uid](SQLPasswordStore::enumResults result, const QString&, const QString& error) {
            if (result == SQLPasswordStore::resultDone)
                return;
            if (stringStoredDSN == dsn && stringStoredUID == uid)
                bPasswordStored = false;
            doMessageGeneral(QStringLiteral("WARNING"),
                tr("The password of %1 for %2 was not saved: no secret store could keep it (%3). It will be "
                   "asked for when connecting.")
                    .arg(uid, dsn, error));
        });
}
