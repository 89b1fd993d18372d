#include "HelpLimits.h"

#include <QCoreApplication>
#include <QSettings>
#include <QStringDecoder>

namespace {

qint64 bytesSetting(const char* name, qint64 fallback)
{
    bool ok = false;
    const qint64 value = QSettings().value(QLatin1String("/HelpLimits/") + QLatin1String(name), fallback).toLongLong(&ok);
    if (!ok)
        return fallback;
    return qBound(HelpLimits::leastBytes, value, HelpLimits::mostBytes);
}

} // namespace

qint64 HelpLimits::getTextFileBytes()
{
    return bytesSetting("textFileBytes", defaultTextFileBytes);
}

qint64 HelpLimits::getPageBytes()
{
    return bytesSetting("pageBytes", defaultPageBytes);
}

qint64 HelpLimits::getPictureBytes()
{
    return bytesSetting("pictureBytes", defaultPictureBytes);
}

int HelpLimits::getPageDepth()
{
    bool ok = false;
    const int value = QSettings().value(QStringLiteral("/HelpLimits/pageDepth"), defaultPageDepth).toInt(&ok);
    return ok ? qBound(leastDepth, value, mostDepth) : defaultPageDepth;
}

QString HelpLimits::getPageText(const QByteArray& page)
{
    QStringDecoder decoder = QStringDecoder::decoderForHtml(page);
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringDecoder::Utf8);
    return decoder(page);
}

QString HelpLimits::getSizeText(qint64 bytes)
{
    const auto tr = [](const char* text) { return QCoreApplication::translate("HelpLimits", text); };
    if (bytes >= (qint64(1) << 20))
        return tr("%1 MB").arg(QString::number(double(bytes) / double(qint64(1) << 20), 'g', 4));
    if (bytes >= (qint64(1) << 10))
        return tr("%1 KB").arg(QString::number(double(bytes) / double(qint64(1) << 10), 'g', 4));
    return tr("%1 bytes").arg(bytes);
}
