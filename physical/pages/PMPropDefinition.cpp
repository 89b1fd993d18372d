/*
 * Shows an object's source text in an editor and gives it back through a function on apply, so the
 * base page needs no knowledge of how a kind stores its text. The small classes at the end supply
 * the text and the setter. They read getDef() once, when the page is built, so later changes to
 * the object do not reach the editor.
 */
#include "PMPropDefinition.h"

#include "FGWTextEditorManager.h"
#include "MVCModel.h"
#include "PMFunction.h"
#include "PMProcedure.h"
#include "PMTrigger.h"
#include "PMView.h"
#include "TextEditor.h"
#include "TextEditorManager.h"

#include <QPointer>
#include <QSettings>
#include <QVBoxLayout>

PMPropDefinition::PMPropDefinition(MVCModel* object, const QString& text, Setter s, QWidget* parent)
    : FGWPropWidget(parent)
    , setter(std::move(s))
{
    auto* layout = new QVBoxLayout(this);
    hkwidgets::TextEditorManager* manager = FGWTextEditorManager::manager();
    // Without a manager a plain editor is made; either way it is given this page as its parent.
    editor = manager ? manager->createEditor(this, nullptr, nullptr) : new hkwidgets::TextEditor(this);
    editor->setObjectName(QStringLiteral("Definition"));
    editor->setFont(getEditorFont());
    editor->setText(text);
    if (object)
        editor->setHighlight(object->getHighlight());
    editor->moveCursor(0, 0);
    layout->addWidget(editor);
}

PMPropDefinition::~PMPropDefinition()
{
    // The editor goes while the page is still whole and leaves its list of children, so QWidget's
    // destructor does not delete it again.
    delete editor;
}

QFont PMPropDefinition::getEditorFont()
{
    QFont font;
    QSettings settings;
    const QString prefix = QStringLiteral("/Farrowgate/SQLFileEditorEditorArea/Defaults/");
    font.setFamily(settings.value(prefix + QStringLiteral("FontFamily"), font.family()).toString());
    const int points = settings.value(prefix + QStringLiteral("FontPoints"), font.pointSize()).toInt();
    // A font sized in pixels has a point size of -1, and a setting that is no number gives 0; the
    // default size is kept in both cases.
    if (points > 0)
        font.setPointSize(points);
    return font;
}

QString PMPropDefinition::getText() const
{
    return editor ? editor->text() : QString();
}

void PMPropDefinition::slotApply()
{
    // Calling an empty std::function would throw.
    if (setter)
        setter(getText().trimmed());
}

namespace {

// A setter that does nothing once the object is gone.
template<typename T> PMPropDefinition::Setter defSetter(T* object)
{
    QPointer<T> guarded(object);
    return [guarded](const QString& text) {
        if (guarded)
            guarded->setDef(text);
    };
}

// A view's setter: a text as it stands in the view is not set again, which would lay it out anew
// (line breaks, lower-case JOIN); with the parse flag the lists are still taken from it.
PMPropDefinition::Setter viewDefSetter(PMView* view)
{
    QPointer<PMView> guarded(view);
    return [guarded](const QString& text) {
        if (!guarded)
            return;
        // slotApply() passes trimmed text, so the stored text is trimmed for the comparison:
        // SELECT 1 stored with a line break at its end counts as unchanged.
        if (text != guarded->getDef().trimmed())
            guarded->setDef(text);
        else if (guarded->getParse())
            guarded->setDefWithParse(guarded->getDef());
    };
}

} // namespace

PMPropProcedureDef::PMPropProcedureDef(PMProcedure* procedure, QWidget* parent)
    : PMPropDefinition(procedure, procedure->getDef(), defSetter(procedure), parent)
{ }

PMPropFunctionDef::PMPropFunctionDef(PMFunction* function, QWidget* parent)
    : PMPropDefinition(function, function->getDef(), defSetter(function), parent)
{ }

PMPropTriggerDef::PMPropTriggerDef(PMTrigger* trigger, QWidget* parent)
    : PMPropDefinition(trigger, trigger->getDef(), defSetter(trigger), parent)
{ }

PMPropViewDef::PMPropViewDef(PMView* view, QWidget* parent)
    : PMPropDefinition(view, view->getDef(), viewDefSetter(view), parent)
{ }
