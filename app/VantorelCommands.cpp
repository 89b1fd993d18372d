// The main window's commands on models, databases and queries: find, validate and go-to, model
// conversion, script generation, reverse engineering and import, the editor status fields, zoom,
// and running, stopping, committing and rolling back SQL.

#include "Vantorel.h"

#include "Diagnostics.h"
#include "FGWListBoxOutput.h"
#include "FGWPropDialog.h"
#include "LMModel.h"
#include "MVCEditor.h"
#include "ModalSeam.h"
#include "OdixEnvironment.h"
#include "PMModel.h"
#include "SQLFile.h"
#include "VTChildKinds.h"
#include "VTFind.h"
#include "VTFindExtension.h"
#include "VTOutput.h"
#include "VTPreferences.h"
#include "VTProject.h"
#include "VTWorkspace.h"
#include "VTWorkspaceNew.h"

#include <QComboBox>
#include <QDockWidget>
#include <QTabWidget>

namespace {

const char* const kSource = "Vantorel";

// The start object of an object path when it is still part of the workspace: the first item must
// name an object by its address, and that address is compared with the workspace's models before
// anything is asked of it, so that a path of a deleted object is never followed.
MVCModel* getPathStart(VTWorkspace* workspace, const FGWObjectPathList& path, bool reportMissing)
{
    if (path.isEmpty())
        return nullptr;
    const FGWObjectPathItem& first = path.first();
    if (first.getValueType() != FGWObjectPathItem::valueTypeObject) {
        vtDiag(DiagChannel::Debug, kSource, __LINE__, "First item in object-path not an object pointer");
        return nullptr;
    }
    auto* object = reinterpret_cast<MVCModel*>(first.getNumber());
    if (!object) {
        vtDiag(DiagChannel::Debug, kSource, __LINE__, "First item in object-path should not be a null");
        return nullptr;
    }
    if (object == workspace)
        return object;
    if (!workspace
        || !workspace->MVCModel::getModel(object, QString(), first.getClassName(), QString(), true)) {
        if (reportMissing)
            vtDiag(DiagChannel::Debug, kSource, __LINE__, "Could not find %s",
                first.getClassName().toLatin1().constData());
        return nullptr;
    }
    return object;
}

// Shows the Output dock and gives what a find or a validation covers: the current editor's model,
// else the whole workspace.
MVCModel* getScope(QDockWidget* dockOutput, MVCEditor* currentEditor, VTWorkspace* workspace)
{
    if (!dockOutput->isVisible())
        dockOutput->show();
    return currentEditor ? currentEditor->getMVCModel() : workspace;
}

// The current editor's model when it is a `Model`; otherwise null, after the diagnostic that says
// why a `wanted` cannot be made from it.
template<typename Model> Model* getSourceModel(MVCEditor* currentEditor, const char* wanted)
{
    if (!currentEditor) {
        vtDiag(DiagChannel::Debug, kSource, __LINE__, "No current editor");
        return nullptr;
    }
    MVCModel* model = currentEditor->getMVCModel();
    auto* source = qobject_cast<Model*>(model);
    if (!source)
        vtDiag(DiagChannel::Debug, kSource, __LINE__, "Can not create a %s from %s", wanted,
            model ? model->metaObject()->className() : "nothing");
    return source;
}

} // namespace

void Vantorel::slotFind()
{
    QComboBox* scope = findDialog->extension()->comboScope;
    scope->clear();
    scope->addItems({tr("Workspace"), tr("Project"), tr("Editor")});
    ModalSeam::exec(findDialog);
    findDialog->hide();
}

void Vantorel::slotFind(const QString& stringText)
{
    MVCModel* scope = getScope(dockOutput, currentEditor, workspace);
    output->pageFind->slotClear();
    output->tabsOutput->setCurrentWidget(output->pageFind);
    if (scope)
        scope->doFind(FGWObjectPathItem::valueTypeFind, stringText);
}

void Vantorel::slotValidate()
{
    // Each run's findings stand alone, in front.
    if (MVCModel* scope = getScope(dockOutput, currentEditor, workspace))
        workspace->doValidate(scope);
}

bool Vantorel::slotCreatePhysicalModel()
{
    auto* logical = getSourceModel<LMModel>(currentEditor, "Physical Model");
    if (!logical)
        return false;

    auto* chooser = new VTWorkspaceNew(nullptr);
    chooser->setWindowIcon(QIcon(QStringLiteral(":/PhysicalModel16x16.png")));
    chooser->setProjects(workspace);
    chooser->insertPhysicalModels();
    if (ModalSeam::exec(chooser) != QDialog::Accepted) {
        delete chooser;
        return false;
    }
    VTProject* target = chooser->getProject();
    const QString database = chooser->getKind();
    delete chooser;

    PMModel* physical = target ? target->addPhysicalModel(database, QString())
                               : workspace->addPhysicalModel(database, QString());
    if (!physical) {
        vtDiag(DiagChannel::Debug, kSource, __LINE__, "Invalid selection.");
        return false;
    }
    physical->slotOpenEditor();
    physical->doLoad(logical);
    return true;
}

bool Vantorel::slotCreateLogicalModel()
{
    auto* physical = getSourceModel<PMModel>(currentEditor, "Logical Model");
    if (!physical)
        return false;
    // Logical models made here always go to the workspace.
    auto* logical = qobject_cast<LMModel*>(workspace->addLogicalModel(QString()));
    if (!logical)
        return false;
    logical->slotOpenEditor();
    physical->doSave(logical);
    // The Browser shows the name the logical model took from the physical one.
    VTChildKinds::doShowName(logical);
    return true;
}

void Vantorel::slotGoTo(FGWObjectPathList listObjectPathItems)
{
    if (MVCModel* start = getPathStart(workspace, listObjectPathItems, true))
        start->slotGoTo(listObjectPathItems, 1);
}

void Vantorel::slotGoToView(FGWObjectPathList listObjectPathItems)
{
    if (MVCModel* start = getPathStart(workspace, listObjectPathItems, false))
        start->slotGoToView(listObjectPathItems, 1);
}

bool Vantorel::slotPreferences()
{
    auto* dialog = new FGWPropDialog(new VTPreferences(nullptr), this, true, nullptr, true);
    dialog->exec();
    delete dialog;
    return true;
}

bool Vantorel::slotODBCAdministrator()
{
    OdixEnvironment environment;
    return environment.doODBCAdministrator(this);
}

void Vantorel::slotDatabaseCreate()
{
    PMModel* model = getPMModel();
    if (!model) {
        vtDiag(DiagChannel::Debug, kSource, __LINE__, "No active model");
        return;
    }
    const QString script = model->getSQL();
    if (script.isEmpty())
        return;

    // The file goes to the model's own project, so that it runs the script on the project's
    // connection at once. A model of the workspace has no connection: when there are projects,
    // the user chooses the one whose connection is to run it.
    SQLFile* file = nullptr;
    QObject* parent = model->parent();
    const char* parentClass = parent ? parent->metaObject()->className() : "";
    if (qstrcmp(parentClass, "VTWorkspace") == 0) {
        auto* container = static_cast<VTWorkspace*>(parent);
        std::vector<VTProject*> projects;
        for (MVCModel* child : container->getModels(QString(), QString(), QStringLiteral("VTProject"), 1))
            projects.push_back(static_cast<VTProject*>(child));
        VTProject* target = nullptr;
        if (!projects.empty()) {
            QStringList buttons;
            for (VTProject* project : projects) {
                QString text = project->getListViewItemText();
                if (text.isEmpty())
                    text = project->getDSN();
                if (text.isEmpty())
                    text = tr("Project %1").arg(buttons.size() + 1);
                buttons << text;
            }
            buttons << tr("No Connection") << tr("Cancel");
            const int cancel = int(buttons.size()) - 1;
            const int chosen = ModalSeam::choice(this, QMessageBox::Question, tr("Create"),
                tr("The model %1 belongs to no project. On which project's connection is its script to "
                   "run?")
                    .arg(model->getName()),
                buttons, 0, cancel);
            if (chosen < 0 || chosen == cancel)
                return;
            if (chosen < int(projects.size()))
                target = projects.at(size_t(chosen));
        }
        file = target ? target->getNewSQLFile(QString()) : container->addSQLFile(QString());
    } else if (qstrcmp(parentClass, "VTProject") == 0) {
        file = static_cast<VTProject*>(parent)->getNewSQLFile(QString());
    }
    if (!file) {
        ModalSeam::warning(this, tr("Vantorel"),
            tr("Could not create a SQLFile object to put the SQL into because\nthe models parent is not known."));
        return;
    }
    file->slotOpenEditor();
    file->setHighlight(model->getHighlight());
    file->setSQL(script);
    file->setModified(true);
}

void Vantorel::slotDatabaseReverse()
{
    PMModel* model = getPMModel();
    if (!model) {
        vtDiag(DiagChannel::Debug, kSource, __LINE__, "No active model");
        return;
    }
    model->slotReverseEngineer();
}

void Vantorel::slotImport()
{
    const ModelList projects = workspace->getModels(QString(), QString(), QStringLiteral("VTProject"), 1);
    PMModel* model = getPMModel();
    if (!model) {
        vtDiag(DiagChannel::Debug, kSource, __LINE__, "No active model");
        return;
    }
    if (projects.empty()) {
        slotMessageGeneral(QStringLiteral("ERROR"), tr("To import data you need at least one project active!"));
        return;
    }
    output->pageImport->slotClear();
    output->tabsOutput->setCurrentWidget(output->pageImport);
    model->slotImport(projects);
}
