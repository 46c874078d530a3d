#pragma once

#include <QString>
#include <QWidget>

#include <memory>

class QSvgRenderer;

// The application's logo in a size by size square. Without the logo image it
// shows the "stopwatch.fill" symbol at 0.7 of the size in amber instead.
class BrandLogo : public QWidget
{
    Q_OBJECT
public:
    explicit BrandLogo(qreal size, QWidget *parent = nullptr);

    qreal logoSize() const { return m_size; }
    QSize sizeHint() const override;

    // The image asset by name ("HourloomLogo"); a name with no image shows the fallback.
    void setAssetName(const QString &name);
    bool showsFallback() const;
    static QString assetPath(const QString &name);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::unique_ptr<QSvgRenderer> loadAsset() const;

    qreal m_size;
    QString m_assetName = QStringLiteral("HourloomLogo");
};
