// The "Additional Checks" tab of a column's dialog: the server check (the one scripts generate as
// a check constraint) and the client check, each a condition with its constraint name, on tabs
// "Server" and "Client". Texts are stored as typed, blanks included. refresh() shows the checks
// as the column holds them (after a rename in the same dialog has rewritten them).
#pragma once

#include "FGWPropWidget.h"

class PMColumn;
class QLineEdit;
class QTabWidget;
class QTextEdit;

// One check with its constraint name.
class PMPropColumnAdditionalCheck : public QWidget
{
public:
    PMPropColumnAdditionalCheck(QWidget* parent, const QString& checkName, const QString& check);

    virtual QString getCheckName();
    virtual QString getCheck();
    virtual void setCheckName(const QString& name);
    virtual void setCheckValue(const QString& check);

private:
    QLineEdit* lineName;
    QTextEdit* textCheck;
};

class PMPropColumnAdditionalChecks : public FGWPropWidget
{
    Q_OBJECT
public:
    PMPropColumnAdditionalChecks(PMColumn* column, QWidget* parent);

    PMPropColumnAdditionalCheck* getServer() const { return server; }
    PMPropColumnAdditionalCheck* getClient() const { return client; }
    QTabWidget* getTabs() const { return tabs; }

public slots:
    void slotApply() override;

public:
    virtual void refresh();

private:
    PMColumn* column;
    QTabWidget* tabs;
    PMPropColumnAdditionalCheck* server;
    PMPropColumnAdditionalCheck* client;
};
