// The "Additional Checks" tab of a table's dialog: the table's server and client check
// constraints, each a constraint name and a check text (PMPropTableAdditionalCheck), on the tabs
// "Server" and "Client". Applying writes the four texts as typed.
#pragma once

#include "FGWPropWidget.h"

#include <QPointer>

class PMTableBase;
class QLineEdit;
class QTextEdit;

// One check constraint being edited: its name and its text.
class PMPropTableAdditionalCheck : public QWidget
{
public:
    PMPropTableAdditionalCheck(QWidget* parent, const QString& name, const QString& check);

    virtual QString getCheckName();
    virtual QString getCheck();

    QLineEdit* getNameField() const { return lineeditName; }
    QTextEdit* getCheckField() const { return texteditCheck; }

private:
    QLineEdit* lineeditName;
    QTextEdit* texteditCheck;
};

class PMPropTableAdditionalChecks : public FGWPropWidget
{
    Q_OBJECT
public:
    PMPropTableAdditionalChecks(PMTableBase* table, QWidget* parent = nullptr);

    PMPropTableAdditionalCheck* getServer() const { return server; }
    PMPropTableAdditionalCheck* getClient() const { return client; }

public slots:
    void slotApply() override;

private:
    QPointer<PMTableBase> table;
    PMPropTableAdditionalCheck* server;
    PMPropTableAdditionalCheck* client;
};
