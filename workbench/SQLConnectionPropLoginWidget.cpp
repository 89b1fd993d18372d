/*
 * Builds the login form in the constructor and fills the data source list first, because the
 * proposed user ID and password depend on the entry shown. Afterwards a choice in the list runs
 * doLoadUserID and doLoadPassword, which overwrite both fields, and slotApply copies the widgets
 * back to the connection. Both loaders rely on the mark that doLoadDataSourceNames puts on an
 * unlisted entry, and otherwise on the ini file. The page keeps the connection as a plain pointer,
 * so the connection must exist as long as the page is used.
 */
#include "SQLConnectionPropLoginWidget.h"

#include "OdixConnection.h"
#include "OdixEnvironment.h"
#include "SQLConnection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>

#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace {

const char* const kIniFile = "odbc.ini";

// A failed lookup and an empty entry both come back as an empty string, so callers need only test
// isEmpty().
QString iniValue(const QString& dsn, const char* key)
{
    QString value;
    if (!OdixEnvironment::getPrivateProfileString(
            dsn, QString::fromLatin1(key), QString(), &value, QString::fromLatin1(kIniFile)))
        return QString();
    return value;
}

// The login proposed for data sources of the SQLBase driver (a setting; none by default).
QString sqlBaseLogin()
{
    return QSettings()
        .value(QStringLiteral("/Farrowgate/SQLConnection/Defaults/SQLBaseLogin"), QString())
        .toString();
}

} // namespace

SQLConnectionPropLoginWidget::SQLConnectionPropLoginWidget(SQLConnection* connection, QWidget* parent)
    : FGWPropWidget(parent)
    , pconnection(connection)
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(5, 5, 5, 5);
    grid->setSpacing(5);
    int row = 0;
    // Captures row by reference, so each call takes the next grid row and the order of the calls
    // is the order on the page.
    auto addRow = [&](const QString& label, QWidget* editor, const QString& tip) {
        auto* plabel = new QLabel(label, this);
        plabel->setBuddy(editor);
        grid->addWidget(plabel, row, 0);
        grid->addWidget(editor, row, 1);
        editor->setToolTip(tip);
        ++row;
    };
    // The prompt flags belong to this inner connection, the other values to the SQLConnection. It
    // is used without a null test, here and in slotApply.
    OdixConnection* podix = pconnection->getConnection();

    pcomboDataSource = new QComboBox(this);
    pcomboDataSource->setObjectName(QStringLiteral("dataSource"));
    addRow(tr("Data Source Name"), pcomboDataSource, tr("Data Source Name to connect to."));
    // A virtual call from a constructor runs this class's version, even when a subclass overrides
    // it.
    doLoadDataSourceNames();

    // The connection's own login stays when the page shows its data source and the connection has
    // a user ID (the loads below show it for a data source this machine does not list anyway).
    const bool bOwnLogin
        = pcomboDataSource->currentText() == pconnection->getDSN() && !pconnection->getUID().isEmpty();

    plineUserID = new QLineEdit(this);
    plineUserID->setObjectName(QStringLiteral("userID"));
    addRow(tr("User ID"), plineUserID, tr("Login ID given to you by your Database Administrator (DBA)."));
    if (bOwnLogin)
        plineUserID->setText(pconnection->getUID());
    else
        doLoadUserID(0);

    plinePassword = new QLineEdit(this);
    plinePassword->setObjectName(QStringLiteral("password"));
    plinePassword->setEchoMode(QLineEdit::Password);
    addRow(tr("Password"), plinePassword, tr("Password given to you by your Database Administrator (DBA)."));
    if (bOwnLogin)
        plinePassword->setText(pconnection->getPWD());
    else
        doLoadPassword(0);

    auto addCheck = [&](const QString& label, bool value, const char* name, const QString& tip) {
        auto* check = new QCheckBox(this);
        check->setObjectName(QString::fromLatin1(name));
        check->setChecked(value);
        addRow(label, check, tip);
        return check;
    };
    pcheckSavePassword = addCheck(tr("Save Password"), pconnection->getSavePassword(), "savePassword",
        tr("Save password to disk with connection information to make connecting easier."));
    pcheckPromptDataSource = addCheck(tr("Prompt DSN"), podix->getPromptDataSourceName(), "promptDataSource",
        tr("Prompt is to include a list of Data Source Names."));
    pcheckPromptUserID = addCheck(tr("Prompt User ID"), podix->getPromptUserID(), "promptUserID",
        tr("Prompt is to include entering a User ID."));
    pcheckPromptPassword = addCheck(tr("Prompt Password"), podix->getPromptPassword(), "promptPassword",
        tr("Prompt is to include entering a password."));
    pcheckAutoConnect = addCheck(tr("Auto Connect"), pconnection->getAutoConnect(), "autoConnect",
        tr("Try to connect to the data source as soon as possible."));
    // After eight rows, 0 to 7, row is 8: the empty row below the last check box takes the spare
    // height and keeps the fields together at the top.
    grid->setRowStretch(row, 10);

    // activated is emitted for a choice by the user, not for setCurrentIndex, which is why the
    // constructor fills the two fields itself.
    connect(pcomboDataSource, qOverload<int>(&QComboBox::activated), this,
        qOverload<int>(&SQLConnectionPropLoginWidget::doLoadUserID));
    connect(pcomboDataSource, qOverload<int>(&QComboBox::activated), this,
        qOverload<int>(&SQLConnectionPropLoginWidget::doLoadPassword));
}

void SQLConnectionPropLoginWidget::doLoadDataSourceNames()
{
    // Entries are appended without emptying the combo box first, so it must be empty on entry. If
    // the environment cannot list its sources, the list counts as empty and the connection's own
    // name is handled as unlisted.
    OdixDataSourceList sources;
    if (!pconnection->getEnvironment()->getDataSources(&sources, true, true))
        sources.clear();
    const QString dsn = pconnection->getDSN();
    int current = -1;
    for (const auto& source : std::as_const(sources)) {
        pcomboDataSource->addItem(source.first);
        if (!dsn.isEmpty() && source.first == dsn)
            current = pcomboDataSource->count() - 1;
    }
    // A data source this machine does not list (a project made on another machine) is shown
    // first, as it is, and stays the connection's until the user chooses another.
    if (current < 0 && !dsn.isEmpty()) {
        // The user data true is the mark that getIsUnlisted reads; the listed entries carry none,
        // which reads as false.
        pcomboDataSource->insertItem(0, dsn, QVariant(true));
        pcomboDataSource->setItemData(0, tr("Not a data source of this machine"), Qt::ToolTipRole);
        current = 0;
    }
    // Needed after the insertion too, since a combo box that already has entries keeps its former
    // entry current when one is put before it.
    if (current >= 0)
        pcomboDataSource->setCurrentIndex(current);
}

bool SQLConnectionPropLoginWidget::getIsUnlisted() const
{
    // The index is -1 when there is neither a listed source nor one of the connection.
    return pcomboDataSource->currentIndex() >= 0
        && pcomboDataSource->itemData(pcomboDataSource->currentIndex()).toBool();
}

bool SQLConnectionPropLoginWidget::getIsSQLBase(const QString& dsn) const
{
    // Looks for the word anywhere in the driver entry, so a library path such as
    // "/opt/lib/libSQLBase.so" matches as well as a plain driver name.
    return iniValue(dsn, "Driver").contains(QLatin1String("sqlbase"), Qt::CaseInsensitive);
}

void SQLConnectionPropLoginWidget::doLoadUserID(int)
{
    // Nothing on this machine proposes a login for a data source it does not list.
    if (getIsUnlisted()) {
        plineUserID->setText(pconnection->getUID());
        return;
    }
    const QString dsn = pcomboDataSource->currentText();
    QString uid = iniValue(dsn, "Username");
    if (uid.isEmpty()) {
        const QString driver = iniValue(dsn, "Driver");
        // Without a driver entry nothing is known about the source, and the user ID stays empty.
        // With the driver "libpsqlodbc.so" and no "Username", the account's login name is
        // proposed.
        if (!driver.isEmpty())
            uid = getIsSQLBase(dsn) ? sqlBaseLogin() : getLoginName();
    }
    plineUserID->setText(uid);
}

void SQLConnectionPropLoginWidget::doLoadPassword(int)
{
    if (getIsUnlisted()) {
        plinePassword->setText(pconnection->getPWD());
        return;
    }
    const QString dsn = pcomboDataSource->currentText();
    QString pwd = iniValue(dsn, "Password");
    // The SQLBase setting serves as both user ID and password. For other drivers a missing
    // "Password" leaves the field empty, which also clears what was typed for the source shown
    // before.
    if (pwd.isEmpty() && getIsSQLBase(dsn))
        pwd = sqlBaseLogin();
    plinePassword->setText(pwd);
}

void SQLConnectionPropLoginWidget::slotApply()
{
    pconnection->setDSN(pcomboDataSource->currentText());
    pconnection->setUID(plineUserID->text());
    // A password equal to the stored one is not set again.
    if (plinePassword->text() != pconnection->getPWD())
        pconnection->setPWD(plinePassword->text());
    pconnection->setSavePassword(pcheckSavePassword->isChecked());
    OdixConnection* podix = pconnection->getConnection();
    podix->setPromptDataSourceName(pcheckPromptDataSource->isChecked());
    podix->setPromptUserID(pcheckPromptUserID->isChecked());
    podix->setPromptPassword(pcheckPromptPassword->isChecked());
    pconnection->setAutoConnect(pcheckAutoConnect->isChecked());
}

QString SQLConnectionPropLoginWidget::getLoginName()
{
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system states no limit, so a fixed size is used then.
    if (size <= 0)
        size = 16384;
    std::vector<char> buffer(size_t(size), 0);
    struct passwd entry
    {
    };
    struct passwd* result = nullptr;
    // getpwuid_r returns 0 with a null result when the user has no entry, so both must be tested.
    // A failure gives an empty name.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) != 0 || !result
        || !result->pw_name)
        return QString();
    // The name lies in the local buffer; converting it to a QString copies it before the buffer
    // goes.
    return QString::fromLocal8Bit(result->pw_name);
}
