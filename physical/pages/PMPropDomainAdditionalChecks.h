// The "Additional Checks" tab of a domain's dialog: the server and the client check texts, on
// tabs "Server" and "Client", stored as typed.
#pragma once

#include "FGWPropWidget.h"

class PMDomain;
class QTextEdit;

class PMPropDomainAdditionalChecks : public FGWPropWidget
{
    Q_OBJECT
public:
    PMPropDomainAdditionalChecks(PMDomain* domain, QWidget* parent);

    QTextEdit* getServer() const { return textServer; }
    QTextEdit* getClient() const { return textClient; }

public slots:
    void slotApply() override;

private:
    PMDomain* domain;
    QTextEdit* textServer;
    QTextEdit* textClient;
};
