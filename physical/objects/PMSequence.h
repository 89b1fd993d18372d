// A sequence of a physical model: a schema object with a description, an annotation and the rules
// it uses. It holds no generator options and writes no SQL: the dialects that have sequences
// derive their class from it, add their options around its file element and write the
// statements. It checks itself against the sequence rules and writes its HTML page and report
// lines.
#pragma once

#include "PMSchemaObject.h"

class OdixConnection;

class PMSequence : public PMSchemaObject
{
    Q_OBJECT

public:
    PMSequence(PMModel* model, const char* name);
    ~PMSequence() override;

    using PMSchemaObject::doLoad;
    using PMSchemaObject::doSave;

    // A new property dialog of the sequence (PMPropSequence); the caller shows and owns it.
    QWidget* getPropertiesWidget(QWidget* parent) override;
    // The dialect writes the create and drop statements.
    QString getSQLCreate(bool withComments = false) override = 0;
    QString getSQLDrop(bool withComments = false) override = 0;
    // Reads the element that doSave writes; the result is the framework's read.
    bool doLoad(QDomElement* element) override;
    void doValidate(FGWObjectPathItem::enumValueTypes kind, FGWObjectPathList path) override;
    // The sequence's page; with `bodyOnly` false also written into the export folder.
    QString getExportDescription(MVCExportHTML* exporter, bool bodyOnly) override;

    // Writes the sequence's element under `parent` and returns it, for the dialect to add its
    // options; in a copy the rules it uses go along once.
    virtual QDomElement doSave(QDomDocument* doc, QDomElement* parent);
    // Reverse engineering: takes the name as it stands; the dialects read the options. True.
    virtual bool doLoad(OdixConnection* connection, const QString& name);
    // The table (as the model names it) whose column owns the sequence, which goes with that
    // table; empty here, where no column owns a sequence.
    virtual QString getOwnerTableName() const { return QString(); }

    // The seven rule presets of sequences for `level`, appended to `list`.
    static void getValidations(MVCModel::enumValidationLevels level, std::list<FGWProperty*>* list);
};
