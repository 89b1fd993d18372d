// The table classes of the test dialect: a normal and a derived table whose columns write a small
// create text ("name type DEFAULT x NOT NULL"), so that reports, pages and scripts have something
// to show.
// Keys and lines are the library's own classes. The tables read their columns and indexes under
// the dialect's tags "TSColumn" and "TSIndex", columns first.
#pragma once

#include "PMColumn.h"
#include "PMIndex.h"
#include "PMTableDerived.h"
#include "PMTableNormal.h"

class TSColumn : public PMColumn
{
    Q_OBJECT
public:
    explicit TSColumn(PMTableBase* table);
    QString getSQLCreate(bool withComments = false) override;
};

class TSIndex : public PMIndex
{
    Q_OBJECT
public:
    explicit TSIndex(PMTableBase* table);
};

// The dialect's element tags of the parts of a table.
struct TSTableParts
{
    static const QString columnTag;
    static const QString indexTag;
};

class TSTable : public PMTableNormal
{
    Q_OBJECT
public:
    TSTable(const QPoint& pos, PMModel* model);

    // "CREATE TABLE name (" with one column a line, and "DROP TABLE name;", or the manual texts.
    QString getSQLCreate(bool withComments = false) override;
    QString getSQLDrop(bool withComments = false) override;
    // The model's create options when the table's create text was last asked for.
    unsigned int createOptionSeen = 0;

    using PMTableNormal::doLoad;
    bool doLoad(QDomElement* element) override;
    PMColumn* getNewColumn() override;
    PMIndex* getNewIndex() override;
};

class TSTableDerived : public PMTableDerived
{
    Q_OBJECT
public:
    TSTableDerived(const QPoint& pos, PMModel* model);

    // "CREATE TABLE name (" with one column a line, and "DROP TABLE name;", or the manual texts.
    QString getSQLCreate(bool withComments = false) override;
    QString getSQLDrop(bool withComments = false) override;
    // The model's create options when the table's create text was last asked for.
    unsigned int createOptionSeen = 0;

    using PMTableDerived::doLoad;
    bool doLoad(QDomElement* element) override;
    PMColumn* getNewColumn() override;
    PMIndex* getNewIndex() override;
};
