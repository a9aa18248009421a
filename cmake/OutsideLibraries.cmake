# The outside libraries behind the platform stand-ins, as pkg-config modules. Used by the
# build and, installed beside the package configuration, by projects that link the static
# libraries (the targets are linked privately, so only their link lines reach a user).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(VKOZRL_ICU REQUIRED IMPORTED_TARGET icu-uc icu-i18n)
pkg_check_modules(VKOZRL_UUID REQUIRED IMPORTED_TARGET uuid)
pkg_check_modules(VKOZRL_CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(VKOZRL_CAIRO REQUIRED IMPORTED_TARGET cairo)
pkg_check_modules(VKOZRL_PANGO REQUIRED IMPORTED_TARGET pangocairo pangoft2 fontconfig)
pkg_check_modules(VKOZRL_FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(VKOZRL_RASTER REQUIRED IMPORTED_TARGET libpng libjpeg gdk-pixbuf-2.0)
pkg_check_modules(VKOZRL_SIMDJSON REQUIRED IMPORTED_TARGET simdjson)
pkg_check_modules(VKOZRL_XML2 REQUIRED IMPORTED_TARGET libxml-2.0)
pkg_check_modules(VKOZRL_ZLIB REQUIRED IMPORTED_TARGET zlib)
pkg_check_modules(VKOZRL_SQLITE REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(VKOZRL_QPDF REQUIRED IMPORTED_TARGET libqpdf)
pkg_check_modules(VKOZRL_POPPLER REQUIRED IMPORTED_TARGET poppler-glib gio-2.0)
pkg_check_modules(VKOZRL_WEBKIT REQUIRED IMPORTED_TARGET webkit2gtk-4.1 gtk+-3.0)

# The same modules for the pkg-config file.
set(VKOZRL_PKGCONFIG_REQUIRES "icu-uc icu-i18n uuid libcurl cairo pangocairo pangoft2 fontconfig freetype2 libpng libjpeg gdk-pixbuf-2.0 simdjson libxml-2.0 zlib sqlite3 libqpdf poppler-glib gio-2.0 webkit2gtk-4.1 gtk+-3.0")
