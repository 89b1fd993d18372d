// A view of a physical model: a box on the model's diagram that stands for a SELECT statement. It
// holds the definition (stored trimmed and laid out in lines), the names of the tables it reads,
// its columns (PMViewColumn children), a parse flag that makes the columns and tables follow the
// definition, notes and the rules it uses. It writes and reads its element in the model file,
// reads its columns from the catalog in reverse engineering, paints itself with its name, columns
// and tables, sizes itself to them, prints its lines, checks itself against the view rules and
// writes its HTML page with its picture. The dialects derive their view class from it and write
// its SQL.
#pragma once

#include "DRectangle.h"

#include <QString>
#include <QStringList>

class OdixConnection;
class PMModel;
class PMReport;
class PMViewColumn;
class QTreeWidgetItem;

class PMView : public DRectangle
{
    Q_OBJECT

public:
    // A view at `position` of the model; its parse flag follows the model's create option 16.
    PMView(const QPoint& position, PMModel* model, const char* name);
    ~PMView() override;

    using DRectangle::doLoad;
    using DRectangle::doPaint;
    using DRectangle::doSave;
    using DRectangle::getExportDescription;

    QPixmap getIcon() const override;
    // A new property dialog of the view (PMPropView); the caller shows and owns it.
    QWidget* getPropertiesWidget(QWidget* parent) override;
    // The dialect writes the create and drop statements.
    QString getSQLCreate(bool withComments = false) override = 0;
    QString getSQLDrop(bool withComments = false) override = 0;
    // The box's element with "Tables", "Columns" (names and comments), "Definition" (CDATA), the
    // notes and the "Uses" children; in a copy the rules it uses go along once.
    QDomElement doSave(QDomDocument* doc, QDomElement* parent, bool selectedOnly) override;
    // Reads what doSave writes; the result is the box's read.
    bool doLoad(QDomElement* element) override;
    void doValidate(FGWObjectPathItem::enumValueTypes kind, FGWObjectPathList path) override;
    // The view's page with its picture; with `embedded` false both are written into the export
    // folder, with true the picture is handed to the report printer under the same name.
    QString getExportDescription(MVCExportHTML* exporter, bool embedded) override;
    // The box with round corners (an eighth of its shorter side), the name above a line, the
    // columns, a line and the tables, each on one row (its white space as single blanks, cut short
    // with "..." where the box is narrower); rows that do not fit give one "+" below the box. A
    // moving view shows its outline and title line only.
    void doPaint(QPainter* painter) override;
    bool getNameBand(QPainter* painter, NameBand* band) override;
    // Sizes the box to its name, columns and tables (to its name alone when minimized).
    void doAdjustToText(QPainter* painter) override;
    // True: the box takes the size of its content until the user sizes it.
    bool getFitsContent() const override;
    // Links the rules that the element read named.
    void doPostLoad(bool pasted) override;
    // The box's properties and the code.
    void getProperties(QDomDocument* doc) override;
    // Pen and brush from the preferences below "/Farrowgate/PM/Defaults/View/".
    void doLoadDefaults() override;

    // Replaces the table names, or the columns (names as given).
    virtual void setTables(const QStringList& names);
    virtual void setColumns(const QStringList& names);
    // Sets the definition: with the parse flag through setDefWithParse, else stored trimmed; then
    // laid out in lines.
    virtual void setDef(const QString& text);
    // Stores the definition trimmed and makes the columns and tables from it. A column that keeps
    // its name keeps its comment and notes.
    virtual void setDefWithParse(const QString& text);
    // Lays the stored definition out in lines (see PMViewSql::getFormatted).
    virtual void setDefFormatted();
    virtual void setDescription(const QString& text);
    virtual void setAnnotation(const QString& text);
    virtual void setParse(bool on);
    // The view's row under `parent` in the dependency window.
    virtual QTreeWidgetItem* getDependencies(QTreeWidgetItem* parent);
    virtual QString getDef();
    // A new, nameless column under the view (and under its row in the model tree).
    virtual PMViewColumn* getNewColumn();
    virtual PMModel* getModel();
    virtual QString getDescription();
    virtual QString getAnnotation();
    virtual QStringList getTables();
    // The names of the columns in child order.
    virtual QStringList getColumns();
    virtual bool getParse();
    // Reverse engineering: names the view after the qualified `name`, makes it 50 by 50 and sets
    // a definition over the column names that the columns catalog gives; false when the catalog
    // cannot be read. The dialects read the real definition.
    virtual bool doLoad(OdixConnection* connection, const QString& name);
    // Name, comment and definition into the printed report.
    virtual void doPrint(PMReport* report);
    virtual bool doLoadTables(QDomElement* element);
    virtual bool doLoadColumns(QDomElement* element);

    // The seven rule presets of views for `level`, appended to `list`.
    static void getValidations(MVCModel::enumValidationLevels level, std::list<FGWProperty*>* list);

public slots:
    // Applies an edited property description: the box's properties, the code and the definition.
    void slotApplyProperties(QString xml) override;

private:
    // The view's columns in child order.
    QList<PMViewColumn*> getColumnObjects();
    // Deletes the columns and makes new ones named `names`; a name that was there keeps its
    // comment and notes.
    void doReplaceColumns(const QStringList& names);

    QString stringDef;
    QStringList listTables;
    QString stringDescription;
    QString stringAnnotation;
    bool bParse = false;
};
