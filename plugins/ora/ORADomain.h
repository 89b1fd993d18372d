// A domain of an Oracle model, written as an object type with one attribute of the domain's data
// type ("CREATE OR REPLACE TYPE name AS OBJECT ( name type ) default;"), dropped with DROP TYPE and
// read from the data dictionary as the source of an object type, which becomes its manual create
// text.
#pragma once

#include "PMDomain.h"

class ORAModel;

class ORADomain : public PMDomain
{
    Q_OBJECT
public:
    ORADomain(ORAModel* model, const char* name);
    ~ORADomain() override;

    using PMDomain::doLoad;
    // The manual texts when their switches are on, else the generated ones.
    QString getSQLCreate(bool withComments = false) override;
    QString getSQLDrop(bool withComments = false) override;
    // Reads the object type OWNER.TYPE: the domain takes the name and "CREATE OR REPLACE " and the
    // type's source lines as its manual create text. False for a name of another form (nothing
    // changes) or a query that fails (only the name is taken).
    bool doLoad(OdixConnection* connection, const QString& name) override;
    // The data type from and into a logical domain, with the type names translated as a column's
    // are; another database's type without counterpart (an enumeration, an array) becomes a text
    // of its values.
    bool doLoadDataType(LMDomain* domain) override;
    bool doSaveDataType(LMDomain* domain) override;

    // The statement text of the dictionary read (":owner" and ":name" parameters).
    static QString getSourceSQL();
};
