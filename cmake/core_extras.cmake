# Libraries of the core's optional pieces: the loopback audio server (Boost.Beast on
# Asio with Boost.System), the X11 screen capture and its JPEG encoder.
find_package(Boost 1.74 REQUIRED COMPONENTS system)
find_package(X11 REQUIRED)
pkg_check_modules(XRANDR REQUIRED IMPORTED_TARGET xrandr)
pkg_check_modules(TURBOJPEG REQUIRED IMPORTED_TARGET libturbojpeg)
target_link_libraries(kelvra_core PUBLIC Boost::system X11::X11 PkgConfig::XRANDR PkgConfig::TURBOJPEG)
