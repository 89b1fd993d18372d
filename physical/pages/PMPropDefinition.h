// The Definition page of a routine or a view: the object's source text in an editable SQL editor
// with the font of the SQL file editor and the object's highlighting. Applying hands the text,
// trimmed of surrounding white space, to the object's setter; the setter is the kind's own
// (`setDef` of a routine or of a view), given as a function by the kind's page. A view's text
// left as it stands in the view is not set again (setDef would lay it out anew); with the view's
// parse flag its lists are taken from it all the same.
#pragma once

#include "FGWPropWidget.h"

#include <QFont>
#include <functional>

class MVCModel;

namespace hkwidgets {
class TextEditor;
}

class PMPropDefinition : public FGWPropWidget
{
    Q_OBJECT
public:
    typedef std::function<void(const QString&)> Setter;

    PMPropDefinition(MVCModel* object, const QString& text, Setter setter, QWidget* parent = nullptr);
    ~PMPropDefinition() override;

    hkwidgets::TextEditor* getEditor() const { return editor; }
    // The editor's text as it stands.
    QString getText() const;

    // The font the user chose for SQL files ("/Farrowgate/SQLFileEditorEditorArea/Defaults/"
    // "FontFamily" and "FontPoints"), else the default font.
    static QFont getEditorFont();

public slots:
    void slotApply() override;

private:
    Setter setter;
    hkwidgets::TextEditor* editor = nullptr;
};

// The three routine kinds' and the view's Definition pages are this page under their own names.
class PMProcedure;
class PMFunction;
class PMTrigger;
class PMView;

class PMPropProcedureDef : public PMPropDefinition
{
    Q_OBJECT
public:
    PMPropProcedureDef(PMProcedure* procedure, QWidget* parent = nullptr);
};

class PMPropFunctionDef : public PMPropDefinition
{
    Q_OBJECT
public:
    PMPropFunctionDef(PMFunction* function, QWidget* parent = nullptr);
};

class PMPropTriggerDef : public PMPropDefinition
{
    Q_OBJECT
public:
    PMPropTriggerDef(PMTrigger* trigger, QWidget* parent = nullptr);
};

class PMPropViewDef : public PMPropDefinition
{
    Q_OBJECT
public:
    PMPropViewDef(PMView* view, QWidget* parent = nullptr);
};
