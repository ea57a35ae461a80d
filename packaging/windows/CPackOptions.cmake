# Read by CPack for each package it makes.
if(CPACK_GENERATOR STREQUAL "ZIP")
    # One top folder, "CMS Tovix", as the installer names the program's.
    set(CPACK_PACKAGING_INSTALL_PREFIX "/${CPACK_PACKAGE_INSTALL_DIRECTORY}")
endif()
