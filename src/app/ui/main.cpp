/*
 * Opens a bare main window titled QX综合工具 with a centered version label, then runs the Qt event
 * loop until the application quits.
 */
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setObjectName(QStringLiteral("综合工具"));
  window.setWindowTitle(QStringLiteral("QX综合工具"));
  auto* label = new QLabel(QStringLiteral("QX综合工具 Var：38"), &window);
  label->setAlignment(Qt::AlignCenter);
  window.setCentralWidget(label);
  window.resize(200, 300);
  window.show();
  return app.exec();
}
