// The main window's pictures: the shared icons of the drawing tools, loaded by name from the
// program's resource bundle, and the named images of the help texts.

#include "Vantorel.h"

#include "VTImageRegistry.h"

#include <QPixmap>

QIcon Vantorel::getIcon(const QString& stem, bool withInactive, bool withActive)
{
    QIcon icon;
    const QString base = QStringLiteral(":/") + stem;
    const QPixmap normal(base + QStringLiteral(".png"));
    if (!normal.isNull())
        icon.addPixmap(normal, QIcon::Normal, QIcon::Off);
    if (withInactive) {
        const QPixmap inactive(base + QStringLiteral("_inactive.png"));
        if (!inactive.isNull())
            icon.addPixmap(inactive, QIcon::Disabled, QIcon::Off);
    }
    if (withActive) {
        const QPixmap active(base + QStringLiteral("_active.png"));
        if (!active.isNull())
            icon.addPixmap(active, QIcon::Active, QIcon::Off);
    }
    return icon;
}

void Vantorel::createImages()
{
    // The stems of the shared tool icons: ":/" + stem + "16x16.png" and its "_inactive" picture.
    const struct
    {
        QIcon Vantorel::*icon;
        const char* stem;
    } tools[] = {
        {&Vantorel::iconArrow, "Arrow"},
        {&Vantorel::iconText, "Text"},
        {&Vantorel::iconTitle, "Title"},
        {&Vantorel::iconLine, "Line"},
        {&Vantorel::iconArc, "Arc"},
        {&Vantorel::iconRectangle, "Rectangle"},
        {&Vantorel::iconImage, "Image"},
        {&Vantorel::iconEllipse, "Ellipse"},
        {&Vantorel::iconTable, "Table"},
        {&Vantorel::iconTableDerived, "TableDerived"},
        {&Vantorel::iconView, "View"},
        {&Vantorel::iconReference, "Reference"},
        {&Vantorel::iconInherit, "Inherit"},
        {&Vantorel::iconRulePM, "Rule_pm_"},
        {&Vantorel::iconDomainPM, "Domain_pm_"},
        {&Vantorel::iconSequence, "Sequence"},
        {&Vantorel::iconProcedure, "Procedure"},
        {&Vantorel::iconFunction, "Function"},
        {&Vantorel::iconTrigger, "Trigger"},
        {&Vantorel::iconEntity, "Entity"},
        {&Vantorel::iconRelationship, "Relationship"},
        {&Vantorel::iconAssociation, "Association"},
        {&Vantorel::iconAssociationLink, "AssociationLink"},
        {&Vantorel::iconInheritanceLink, "InheritanceLink"},
        {&Vantorel::iconRuleLM, "Rule_lm_"},
        {&Vantorel::iconDomainLM, "Domain_lm_"},
        {&Vantorel::iconDataItem, "DataItem"},
    };
    for (const auto& tool : tools)
        this->*tool.icon = getIcon(QLatin1String(tool.stem) + QStringLiteral("16x16"));

    // The named images that the actions' help texts show.
    VTImageRegistry::doRegisterHelpImages();
}
