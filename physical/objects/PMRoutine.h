// What procedures, functions and triggers of a physical model share: a schema object that holds
// the routine's source text (its definition) beside its description, annotation and the rules it
// uses. It writes and reads its element in the model file (the definition in a CDATA section),
// prints its lines in the report, checks itself against the rules of its kind and writes its HTML
// page. The three kinds (PMProcedure, PMFunction, PMTrigger) differ only in their kind word
// ("Procedure"), icon and property page; the dialects derive their routine classes from those and
// supply the SQL texts and the catalog read.
#pragma once

#include "PMSchemaObject.h"

class OdixConnection;

class PMRoutine : public PMSchemaObject
{
    Q_OBJECT

public:
    ~PMRoutine() override;

    using PMSchemaObject::doLoad;
    using PMSchemaObject::doSave;

    // No row at the top level of a tree: routines sit under their folder.
    MVCControllerListViewItem* getListViewItem(MVCControllerListView* view) override;
    // The dialect writes the routine's create and drop statements.
    QString getSQLCreate(bool withComments = false) override = 0;
    QString getSQLDrop(bool withComments = false) override = 0;
    // Reads the element that doSave writes; the result is the framework's read.
    bool doLoad(QDomElement* element) override;
    void doValidate(FGWObjectPathItem::enumValueTypes kind, FGWObjectPathList path) override;
    // The routine's page; with `bodyOnly` false also written into the export folder.
    QString getExportDescription(MVCExportHTML* exporter, bool bodyOnly) override;

    // Plain store and copy of the definition; it does not mark the model modified.
    virtual void setDef(const QString& text);
    virtual QString getDef();
    // Writes the routine's element under `parent` and returns it; in a copy the rules it uses go
    // along once.
    virtual QDomElement doSave(QDomDocument* doc, QDomElement* parent);
    // Reverse engineering: names the routine after the object part of the qualified `name`;
    // the dialects read the definition. True.
    virtual bool doLoad(OdixConnection* connection, const QString& name);
    // Name, comment and definition into the printed report.
    void doPrint(PMReport* report) override;

protected:
    // `kind` is the word of the kind's rules and page ("Procedure"); `source` names the class in
    // diagnostics; the icon as for every schema object. All are literals of the kind's class.
    PMRoutine(PMModel* model, const char* name, const char* kind, const char* source, const char* iconKey,
        const char* iconResource);
    // The definition as stored, for readers that must not change the routine.
    const QString& getStoredDef() const { return stringDef; }

private:
    const char* kindWord;
    QString stringDef;
};
