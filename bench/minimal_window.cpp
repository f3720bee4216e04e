// The yardstick for the strip's start-up: the least a Qt Widgets program does to show
// one translucent frameless window of the strip's size, started the way the strip
// starts (X11, no scaling), and left running until it is ended.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "xcb");
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  QApplication app(argc, argv);
  QWidget window(nullptr, Qt::FramelessWindowHint);
  window.setAttribute(Qt::WA_TranslucentBackground);
  window.resize(1366, 50);
  window.move(0, 517);
  window.show();
  return app.exec();
}
