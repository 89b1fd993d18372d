// The rows of an Odix statement's result read a block at a time (see ODBCRowBlock), with each value
// as a Qt text: the text that OdixStatement::getColumnText gives for the same value.
#pragma once

#include "ODBCRowBlock.h"

#include <QString>

class OdixStatement;

class OdixRowBlock : public ODBCRowBlock
{
public:
    explicit OdixRowBlock(OdixStatement* pstatement, size_t nRows = defaultRows);

    // The value of a column (counted from 1) of the current row as text; an SQL NULL gives an empty
    // text. A lone half of a surrogate pair becomes U+FFFD, as in getColumnText.
    QString getText(int column) const;
    // The value as an unsigned number; 0 for NULL or a value that is not one.
    unsigned int getUInt(int column) const;
};
