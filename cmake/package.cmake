# The Debian package (scripts/package.sh runs CPack's DEB generator on an installed tree).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME glam-duel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Glam Duel developers <support@glam-duel.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "makeup and dress-up competition game")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Style a model from seventeen wardrobe and makeup categories, face a rival
with an outfit of her own, and watch the judges count both looks item by
item. Every match pays gems, which unlock more items for good.
.
The game plays with a mouse or a touch screen in a portrait window; its
saved game stays in the player's own data folder.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://glam-duel.example.org/)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
# The libraries the program links come from dpkg-shlibdeps; the fonts it draws with are files, not
# libraries. Mail loads libcurl only when it sends, and sharing opens the picture with xdg-open.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core | fonts-noto-core, fonts-comfortaa")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libcurl4, ca-certificates, xdg-utils")
include(CPack)
