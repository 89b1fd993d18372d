// The connect prompt of an Odix connection: asks for the data source (a choice among the
// configured ones, or typed), the user ID and the password, as far as the connection's prompt
// flags ask for them; the other fields are not shown.
#pragma once

#include <QDialog>

class OdixEnvironment;
class QComboBox;
class QLineEdit;

class OdixConnectDialog : public QDialog
{
    Q_OBJECT
public:
    OdixConnectDialog(
        QWidget* parent, OdixEnvironment* penvironment, bool askDataSource, bool askUserID, bool askPassword);

    void setValues(const QString& dsn, const QString& uid, const QString& pwd);
    QString getDataSourceName() const;
    QString getUserID() const;
    QString getPassword() const;

private:
    QComboBox* pcomboDataSource;
    QLineEdit* plineUserID;
    QLineEdit* plinePassword;
};
