// A sequence of the test dialect: "CREATE SEQUENCE name;" and "DROP SEQUENCE name;".
#pragma once

#include "PMSequence.h"

class TSSequence : public PMSequence
{
    Q_OBJECT
public:
    explicit TSSequence(PMModel* model);

    QString getSQLCreate(bool withComments = false) override;
    QString getSQLDrop(bool withComments = false) override;
};
