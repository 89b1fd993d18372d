/*
 * Fills the labels of the inherited form with one product's details; each setter writes straight
 * to its own label, so the setters can be called in any order.
 */
#include "HkAbout.h"

HkAbout::HkAbout(QWidget* parent, const char* name)
    : About(parent, name, false, Qt::WindowFlags())
{ }

void HkAbout::setProductLogo(const QPixmap& logo)
{
    m_productLogo->setPixmap(logo);
}

void HkAbout::setProductName(const QString& name)
{
    m_productName->setText(name);
    setWindowTitle(tr("About ") + name);
}

void HkAbout::setProductYears(const QString& years)
{
    m_productCopyright->setText(tr("Copyright   ") + years);
}

void HkAbout::setProductVersion(const QString& version)
{
    m_productVersion->setText(tr("Version      ") + version);
}
