/*
 * Shows the timed start-up splash: a logo drawn from an SVG resource, the product name, and the
 * organisation's name read from the database. The constructor builds the layout, centres the
 * window, opens the connection, starts the single-shot timer and then fills in the organisation.
 * When the timer fires, Timer1_Timer sets finishing_, emits finished and closes; closeEvent
 * refuses every close until finishing_ is set, then stops the timer and closes the connection.
 */
#include "app/frm_splash.h"

#include "admin/company_details.h"
#include "app/centre_on_screen.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QTimer>
#include <QVBoxLayout>

// Q_INIT_RESOURCE cannot be used inside a namespace, hence this file-level helper; it registers
// the startup resources so that the logo path resolves.
static void init_startup_resources() {
    Q_INIT_RESOURCE(startup);
}

namespace quorva {

namespace {

constexpr int kLogoSize = 128;

QPixmap logo_pixmap() {
    init_startup_resources();
    QSvgRenderer renderer(QStringLiteral(":/startup/quorva_logo.svg"));
    // A transparent square of kLogoSize: an invalid SVG leaves a blank logo of the right size
    // rather than no image.
    QImage image(kLogoSize, kLogoSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (renderer.isValid()) {
        QPainter painter(&image);
        renderer.render(&painter);
    }
    return QPixmap::fromImage(image);
}

} // namespace

frmSplash::frmSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), Frame1(new QFrame(this)),
      imgLogo(new QLabel(Frame1)), lblProductName(new QLabel(QStringLiteral("QUORVA"), Frame1)),
      lblCompany(new QLabel(Frame1)), Timer1(new QTimer(this)) {
    setObjectName(QStringLiteral("frmSplash"));
    Frame1->setObjectName(QStringLiteral("Frame1"));
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    lblProductName->setObjectName(QStringLiteral("lblProductName"));
    lblCompany->setObjectName(QStringLiteral("lblCompany"));
    Timer1->setObjectName(QStringLiteral("Timer1"));

    Frame1->setFrameShape(QFrame::Box);
    Frame1->setFrameShadow(QFrame::Raised);
    Frame1->setLineWidth(2);
    imgLogo->setPixmap(logo_pixmap());
    imgLogo->setFixedSize(kLogoSize, kLogoSize);
    QFont productFont = lblProductName->font();
    productFont.setPointSize(40);
    productFont.setBold(true);
    productFont.setItalic(true);
    lblProductName->setFont(productFont);
    lblProductName->setAlignment(Qt::AlignCenter);
    QFont companyFont = lblCompany->font();
    companyFont.setPointSize(companyFont.pointSize() + 2);
    companyFont.setBold(true);
    lblCompany->setFont(companyFont);
    lblCompany->setAlignment(Qt::AlignCenter);
    lblCompany->setWordWrap(true);
    lblCompany->setTextFormat(Qt::PlainText);

    auto* top = new QHBoxLayout;
    top->addWidget(imgLogo);
    top->addSpacing(24);
    top->addWidget(lblProductName, 1);
    auto* inside = new QVBoxLayout(Frame1);
    inside->setContentsMargins(24, 24, 24, 18);
    inside->addLayout(top);
    inside->addSpacing(18);
    inside->addWidget(lblCompany);
    auto* outside = new QVBoxLayout(this);
    outside->setContentsMargins(0, 0, 0, 0);
    outside->addWidget(Frame1);
    setFixedSize(480, 250);
    centre_on_screen(this);

    Timer1->setSingleShot(true);
    // A coarse timer may fire up to 5% early; the splash stays its full time.
    Timer1->setTimerType(Qt::PreciseTimer);
    Timer1->setInterval(kShowMilliseconds);
    connect(Timer1, &QTimer::timeout, this, &frmSplash::Timer1_Timer);

    // The connection is opened before the timer starts, and the organisation is read only if it
    // opened; otherwise the company line stays empty.
    const bool open = con_.conopen();
    Timer1->start();
    if (open)
        show_organisation();
}

frmSplash::~frmSplash() = default;

void frmSplash::show_organisation() {
    // Only a read that succeeded and found a row sets the name.
    if (const auto read = CompanyStore(con_).first_details(); read && read.value)
        lblCompany->setText(read.value->name);
}

void frmSplash::Timer1_Timer() {
    // Once finishing, later calls do nothing, so finished is emitted once.
    if (finishing_)
        return;
    Timer1->stop();
    finishing_ = true;
    // The next window opens before this one closes, so the program never stands windowless.
    emit finished();
    close();
}

void frmSplash::closeEvent(QCloseEvent* event) {
    if (!finishing_) {
        event->ignore(); // only its timer closes the splash
        return;
    }
    // Stops the timer and closes the connection only on the permitted close.
    Timer1->stop();
    con_.conclose();
    event->accept();
}

} // namespace quorva
