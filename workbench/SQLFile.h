// The model of one SQL script file (".sql") in the workspace tree: the script text and the name
// of the editor's highlight mode. It belongs to a connection, a project or the workspace. It reads
// its file in the locale's encoding and writes UTF-8.
//
// This is the part of the file model that the connection model needs; the editor window and what
// goes with it (its opening, the tree row, find) come with the SQL editor.
#pragma once

#include "MVCModelFile.h"

class MVCContainer;
class SQLConnection;

class SQLFile : public MVCModelFile
{
    Q_OBJECT
public:
    explicit SQLFile(MVCContainer* parent = nullptr, const char* name = nullptr);
    ~SQLFile() override;

    // Stores the text; emits signalChangedModification(false).
    virtual void setSQL(const QString& text);
    virtual QString getSQL();
    // The nearest ancestor that is a connection (or a project), or null.
    virtual SQLConnection* getConnection() const;

    QString getFileSpec() const override;
    QString getFileExtension() const override;
    bool doDataRead(const QString& fileName) override;
    bool doDataWrite(const QString& fileName) override;
    bool doDataClear() override;

private:
    QString stringSQL;
};
