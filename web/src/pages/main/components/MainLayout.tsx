import { forwardRef, type ReactNode } from 'react';
import '../../../theme/theme.css';
import './layout.css';

export interface MainLayoutProps {
  header: ReactNode;
  productBar: ReactNode;
  panel: ReactNode;
  side: ReactNode;
}

/** Header, product bar, then the information panel on the left and the items on the right. */
export const MainLayout = forwardRef<HTMLDivElement, MainLayoutProps>(function MainLayout({ header, productBar, panel, side }, ref) {
  return (
    <div className="kv-main" ref={ref}>
      {header}
      {productBar}
      <div className="kv-main-content">
        <aside className="kv-main-panel">{panel}</aside>
        <section className="kv-main-side">{side}</section>
      </div>
    </div>
  );
});
