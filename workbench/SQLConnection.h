// The model of one ODBC connection in the workspace tree: a container that keeps a data source
// name, a user ID and a password with a save-password and an auto-connect flag, owns one Odix
// environment and one Odix connection on it (which keeps the three prompt flags), and holds SQL
// files as its children. It is stored in a file of its own (root named after the class, "Version"
// "2.2", one "Properties" element, one "Child" per file model, the comment as CDATA); the main
// program's project class derives from it and inherits that file format.
//
// The password is never written into the file: with save-password on it goes to the desktop's
// secret store (SQLPasswordStore), keyed by data source and user, once the file is written, and
// is asked for in the background once the file is loaded; neither the reading nor the writing of
// the file waits for the store. A connect made before the store has answered goes on when it
// answers, or asks for the password when it does not answer in time. Without a secret store the
// password is not saved (the user is told) and the connect asks for it. A file of an older
// version that holds "Password" in clear still loads; the next save no longer writes it.
//
// Every test of the connection state asks the Odix connection; every ODBC diagnostic of the
// connection leaves through signalMessage.
#pragma once

#include "MVCContainer.h"

#include <QPointer>

class MVCControllerListView;
class MVCControllerListViewItem;
class QAction;
class QIcon;
class QMenu;
class ODBCMessage;
class OdixConnection;
class OdixEnvironment;
class SQLFile;
class SQLFileEditor;

class SQLConnection : public MVCContainer
{
    Q_OBJECT
public:
    explicit SQLConnection(MVCContainer* parent = nullptr, const char* name = nullptr);
    // Disconnects a connected connection before the Odix objects are deleted.
    ~SQLConnection() override;

    virtual void setDSN(const QString& dsn);
    virtual void setUID(const QString& uid);
    virtual void setPWD(const QString& pwd);
    virtual void setSavePassword(bool b);
    virtual void setAutoConnect(bool b);
    // ":/Connected16x16.png" while connected, else ":/Disconnected16x16.png".
    QPixmap getIcon() const override;
    virtual QString getDSN() const;
    virtual QString getUID() const;
    virtual QString getPWD() const;
    virtual OdixEnvironment* getEnvironment() const;
    virtual OdixConnection* getConnection() const;
    virtual bool getSavePassword() const;
    virtual bool getAutoConnect() const;
    // A new child SQL file for `fileName` (not read: it is read when its editor opens), placed
    // under this connection's tree row; emits signalCreated with it.
    virtual SQLFile* getNewSQLFile(const QString& fileName);

    QString getVersion() const override;
    MVCControllerListViewItem* getListViewItem(MVCControllerListView* view) override;
    MVCControllerListViewItem* getListViewItem(MVCControllerListViewItem* parentRow) override;
    using MVCModel::getListViewItem;
    QWidget* getPropertiesWidget(QWidget* parent) override;
    QMenu* getContextMenu(QWidget* parent) override;
    using MVCModel::getContextMenu;
    bool doDataClear() override;
    // Writes the file (see the header comment), saving first each child never saved or changed,
    // with the "Child" elements it could not use kept where they stood; false, with the file as it
    // was, when a child is not saved (its chooser cancelled) or the file cannot be created (after
    // a warning). With save-password on the password goes to the secret store.
    bool doDataWrite(const QString& fileName) override;
    // "Child" (of class "SQLFile") and "Properties"; false, with a diagnostic, for anything else.
    bool doElementRead(const QString& directory, QDomElement element) override;

    // Ends the open transaction before the connection goes (disconnect, close, quit): the runs of
    // the connection's SQL files stop; a transaction that may hold changes asks under `parent`
    // whether to commit or roll it back, or to cancel; one of queries only is rolled back without
    // a question. On a session known to have ended (OdixConnection::getIsLost) the changes are
    // lost: that is told instead of asked (a commit that finds it ended says so and goes on too);
    // so is a transaction that the server rolled back (OdixConnection::getIsRolledBack), which is
    // then rolled back here too.
    // Nothing waits without bound: the runs are given a bounded time to stop (a dialog after a
    // moment lets the user stop waiting), and commit and rollback run in a thread of their own
    // (OdixConnection::doEndWork). A run that does not stop, or an end that does not come in time,
    // gives the session up: the user is told that its transaction was not committed and is left
    // to the server, which rolls it back when the session ends; the close goes on.
    // False, with the connection as it was, when the user cancels or the commit fails (the
    // failure is shown).
    virtual bool doEndTransaction(QWidget* parent);
    // The same question, with the commit or rollback left to the plan (after its saves), so that
    // a close asks everything before it ends anything. While a statement runs, only the stop is
    // asked now: the run stops in the plan, and the transaction it leaves is asked about then.
    // False when the user cancels.
    bool doAskEndTransaction(QWidget* parent, MVCClosePlan* plan);
    // A close ends the open transaction first (doAskEndTransaction), then asks about the files.
    bool doAskEndWork(MVCClosePlan* plan) override;
    // Closing ends the session (a disconnect that waits a bounded time; see doDisconnectWithin).
    bool doClose(const MVCClosePlan& plan) override;

    // Whether the password of the data source and user is to be asked for at the next connect,
    // because it was to be saved and the secret store could not give it.
    bool getPasswordMissing() const { return bPasswordMissing; }
    // The secret store has not yet answered for the password of the loaded file.
    bool getPasswordPending() const { return bPasswordToRead; }

public slots:
    // Connects with the data source name, user ID and password, prompting under `parent` as the
    // Odix connection's prompt flags say (and for the password when it is missing); what the
    // user gives is written back. Failures arrive as messages.
    virtual void slotConnect(QWidget* pwidgetParent);
    void slotConnect() { slotConnect(nullptr); }
    // Ends the open transaction (doEndTransaction), then disconnects; a disconnect that fails
    // leaves the connection connected and shows why.
    virtual void slotDisconnect();
    // The Browser's Remove: closes as slotClose does (the question about the open transaction,
    // then those about unsaved files, everything asked before anything is done), disconnects and
    // leaves the container that holds it, which is marked modified. False, with all kept, when the
    // user cancels a question.
    virtual bool slotRemove();
    // A new untitled SQL file with its editor open.
    virtual SQLFile* slotNewSQLFile();
    // Asks for existing SQL files and adds them (no editor opens); the last one, or null.
    virtual SQLFile* slotAddSQLFile();
    virtual void slotConnected();
    virtual void slotDisconnected();

signals:
    void signalMessage(ODBCMessage* pmessage);
    void signalConnected();
    void signalDisconnected();

protected:
    // A child never saved or changed is saved before the file lists it.
    bool getChildNeedsSave(const MVCModelFile* child) const override;

private:
    QString getConnectionName() const;
    // The runs of `editors` stop (and any statement that still holds the session), waited for a
    // bounded time; then the transaction they leave is asked about and ended, or the session is
    // given up. False when the user cancels or the commit fails.
    bool doEndRunningWork(QWidget* parent, const QList<QPointer<SQLFileEditor>>& editors);
    // The question about the open transaction (no statement runs), its end left to `plan`.
    bool doAskEndOpenTransaction(QWidget* parent, MVCClosePlan* plan);
    // Commits or rolls back (OdixConnection::EndWork) within the bound, with its failure's box when
    // `box`; a session given up is told, and counts as ended. The commit's result otherwise.
    bool doEndTransactionWithin(int work, QWidget* parent, bool box);
    // Disconnects within the bound; a session given up (or held by a statement) is told. False
    // when the session was given up.
    bool doDisconnectWithin(QWidget* parent);
    void doReadStoredPassword();
    void doStorePassword();
    // The store's answer for the password of the loaded file (or none in time).
    void doTakeStoredPassword(
        bool answered, int result, const QString& password, const QString& dsn, const QString& uid);

    OdixEnvironment* penvironment = nullptr;
    OdixConnection* pconnection = nullptr;
    bool bSavePassword = false;
    bool bAutoConnect = false;
    QString stringDSN;
    QString stringUID;
    QString stringPWD;
    // The secret store holds the password under this data source and user for this connection.
    bool bPasswordStored = false;
    QString stringStoredDSN;
    QString stringStoredUID;
    bool bPasswordMissing = false;
    // The password of the loaded file is still to come from the store; a read is under way; a
    // connect waits for it.
    bool bPasswordToRead = false;
    bool bPasswordReading = false;
    bool bConnectWaiting = false;
    QPointer<QWidget> pwidgetConnectParent;
};
